// Every picture a shipped layout names is there and decodes, and a sliced one is larger than its
// borders: a picture redrawn smaller than the border its layouts give would draw garbled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/ImageDecode.h"

namespace hall::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = fs::path(HALL_SOURCE_DIR) / "content";

struct Named {
    std::string layout;
    std::string key;
    std::vector<float> border;  // empty: drawn whole
};

void Collect(const Json& node, const std::string& layout, std::vector<Named>& out) {
    for (const Json& c : node.value("components", Json::array())) {
        if (c.value("type", "") == "ImageSource") {
            out.push_back({layout, c.value("sprite", ""), c.value("border", std::vector<float>{})});
        }
    }
    for (const Json& child : node.value("children", Json::array())) {
        Collect(child, layout, out);
    }
}

std::vector<Named> NamedPictures() {
    std::vector<Named> out;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "Assets/GameMain/Perfabs/UI")) {
        if (entry.path().extension() == ".prefab") {
            std::ifstream in(entry.path());
            Collect(Json::parse(in), entry.path().filename().string(), out);
        }
    }
    return out;
}

TEST(LayoutPictures, EveryNamedPictureDecodesAndIsLargerThanItsBorders) {
    const std::vector<Named> pictures = NamedPictures();
    size_t sliced = 0;
    for (const Named& p : pictures) {
        SCOPED_TRACE(p.layout + ": " + p.key);
        std::ifstream in(kContent / p.key, std::ios::binary);
        ASSERT_TRUE(in) << "no such picture";
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        const engine::ImageDecodeResult decoded = engine::DecodeImage(bytes);
        ASSERT_TRUE(decoded.Image) << decoded.Error;
        if (p.border.empty()) {
            continue;
        }
        ++sliced;
        ASSERT_EQ(p.border.size(), 4u) << "left, top, right, bottom";
        for (float side : p.border) {
            EXPECT_GE(side, 0);
        }
        EXPECT_LT(p.border[0] + p.border[2], decoded.Image->Width()) << "no middle column left to stretch";
        EXPECT_LT(p.border[1] + p.border[3], decoded.Image->Height()) << "no middle row left to stretch";
    }
    // The walk reaches the layouts: the screens name dozens of pictures, most of them frames.
    EXPECT_GT(pictures.size(), 50u);
    EXPECT_GT(sliced, 30u);
}

}  // namespace
}  // namespace hall::testing
