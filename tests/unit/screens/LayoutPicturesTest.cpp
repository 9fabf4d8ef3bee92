// Every picture a shipped layout names is there and decodes, and a sliced one is larger than its
// borders: a picture redrawn smaller than the border its layouts give would draw garbled. The texts
// written on the wish lanterns stand out from every lantern picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/ImageDecode.h"
#include "engine/ui/text/RichText.h"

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

engine::ImageDecodeResult Decode(const std::string& key) {
    std::ifstream in(kContent / key, std::ios::binary);
    if (!in) {
        return {std::nullopt, "no such picture"};
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::DecodeImage(bytes);
}

Json Layout(const std::string& name) {
    std::ifstream in(kContent / "Assets/GameMain/Perfabs/UI" / name);
    return Json::parse(in);
}

// Relative luminance of an sRGB colour, as contrast ratios are reckoned.
double Luminance(uint8_t r, uint8_t g, uint8_t b) {
    auto linear = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(LayoutPictures, EveryNamedPictureDecodesAndIsLargerThanItsBorders) {
    const std::vector<Named> pictures = NamedPictures();
    size_t sliced = 0;
    for (const Named& p : pictures) {
        SCOPED_TRACE(p.layout + ": " + p.key);
        const engine::ImageDecodeResult decoded = Decode(p.key);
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

// The name and the wish are drawn over the lantern paper, which the wishes screen picks from its
// pictures; each text must contrast with every paper pixel under its box (3:1, as for large text).
TEST(LayoutPictures, TheLanternTextsStandOutFromEveryLanternPaper) {
    const Json lantern = Layout("Grid/UILantern.prefab");
    const Json wishes = Layout("UIWishes.prefab");
    std::vector<std::string> papers;
    for (const Json& c : wishes["components"]) {
        if (c.value("type", "") == "UIWishes") {
            papers = c["texture2Ds"].get<std::vector<std::string>>();
        }
    }
    ASSERT_FALSE(papers.empty());
    const std::vector<float> size = lantern["rect"]["sizeDelta"].get<std::vector<float>>();
    size_t texts = 0;
    for (const std::string& paper : papers) {
        const engine::ImageDecodeResult decoded = Decode(paper);
        ASSERT_TRUE(decoded.Image) << paper << ": " << decoded.Error;
        const engine::Texture& picture = *decoded.Image;
        for (const Json& child : lantern["children"]) {
            for (const Json& c : child["components"]) {
                if (c.value("type", "") != "Text") {
                    continue;
                }
                SCOPED_TRACE(paper + ": " + child.value("name", ""));
                ++texts;
                const auto color = engine::RichText::ParseColor(c.value("color", ""));
                ASSERT_TRUE(color);
                const double ink = Luminance(color->r, color->g, color->b);
                // The box, anchored at the lantern's middle, in picture pixels (rows from the top).
                const auto at = child["rect"]["anchoredPosition"].get<std::vector<float>>();
                const auto box = child["rect"]["sizeDelta"].get<std::vector<float>>();
                const float sx = static_cast<float>(picture.Width()) / size[0];
                const float sy = static_cast<float>(picture.Height()) / size[1];
                const int x0 = static_cast<int>((size[0] / 2 + at[0] - box[0] / 2) * sx);
                const int x1 = static_cast<int>((size[0] / 2 + at[0] + box[0] / 2) * sx);
                const int y0 = static_cast<int>((size[1] / 2 - at[1] - box[1] / 2) * sy);
                const int y1 = static_cast<int>((size[1] / 2 - at[1] + box[1] / 2) * sy);
                double worst = 21;
                for (int y = std::max(y0, 0); y < std::min(y1, picture.Height()); ++y) {
                    for (int x = std::max(x0, 0); x < std::min(x1, picture.Width()); ++x) {
                        const auto px = picture.PixelAt(x, y);
                        if (px[3] == 255) {  // the sky shows through the rest
                            worst = std::min(worst, Contrast(ink, Luminance(px[0], px[1], px[2])));
                        }
                    }
                }
                EXPECT_GE(worst, 3.0);
            }
        }
    }
    EXPECT_EQ(texts, 2 * papers.size()) << "the name and the wish on each paper";
}

}  // namespace
}  // namespace hall::testing
