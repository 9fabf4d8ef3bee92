// What a panel holds stands inside the panel's frame and clear of its neighbours: a part over the
// frame hides the gold edge, a part over another cuts it off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace hall::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kLayouts = fs::path(HALL_SOURCE_DIR) / "content/Assets/GameMain/Perfabs/UI";
// How far the paper panel's frame reaches in: the lacquer band and the gold ring inside it.
constexpr float kPaperEdge = 32;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

float At(const Json& rect, const char* field, int axis, float fallback) {
    return rect.contains(field) ? rect[field][axis].get<float>() : fallback;
}

// A rect transform inside its parent's box, in reference-canvas units.
Box Place(const Json& rect, const Box& parent) {
    Box out;
    const float parentSize[2] = {parent.x1 - parent.x0, parent.y1 - parent.y0};
    const float parentMin[2] = {parent.x0, parent.y0};
    float lo[2], hi[2];
    for (int axis = 0; axis < 2; ++axis) {
        const float aMin = At(rect, "anchorMin", axis, 0.5f);
        const float aMax = At(rect, "anchorMax", axis, 0.5f);
        const float pivot = At(rect, "pivot", axis, 0.5f);
        const float size = (aMax - aMin) * parentSize[axis] + At(rect, "sizeDelta", axis, 0);
        const float anchorAt = parentMin[axis] + (aMin + (aMax - aMin) * pivot) * parentSize[axis];
        lo[axis] = anchorAt + At(rect, "anchoredPosition", axis, 0) - pivot * size;
        hi[axis] = lo[axis] + size;
    }
    out = {lo[0], lo[1], hi[0], hi[1]};
    return out;
}

// The node at a path of names (each found depth-first below the previous one) and its box.
struct Found {
    const Json* node = nullptr;
    Box box;
};

// The lists of a node, by reference (value() would hand out copies that die with the call).
const Json& List(const Json& node, const char* field) {
    static const Json kNone = Json::array();
    const auto it = node.find(field);
    return it == node.end() ? kNone : *it;
}

bool Search(const Json& node, const Box& box, const std::string& name, Found& out) {
    for (const Json& child : List(node, "children")) {
        const Box childBox = Place(child.value("rect", Json::object()), box);
        if (child.value("name", "") == name) {
            out = {&child, childBox};
            return true;
        }
        if (Search(child, childBox, name, out)) {
            return true;
        }
    }
    return false;
}

Found Resolve(const Json& layout, const std::string& path) {
    Found at{&layout, Place(layout.value("rect", Json::object()), {0, 0, 1920, 1080})};
    std::stringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        Found next;
        if (!Search(*at.node, at.box, name, next)) {
            return {};
        }
        at = next;
    }
    return at;
}

Json Layout(const std::string& name) {
    std::ifstream in(kLayouts / (name + ".prefab"));
    return Json::parse(in);
}

std::string Show(const Box& b) {
    std::ostringstream out;
    out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
    return out.str();
}

TEST(LayoutFrames, APanelsPartsStandInsideItsFrame) {
    const struct {
        std::string layout, frame;
        std::vector<std::string> parts;  // below the frame, or from the layout's root with a leading "/"
    } cases[] = {
        {"UIWishes",
         "WishesGridShow/panel",
         {"iconFrame", "txtName", "txtTime", "wordBox", "btnLike", "btnDelete", "btnReview", "commentTitle",
          "Scroll"}},
        {"UIDes", "panel", {"roles", "pages"}},
        {"UIActivity", "mainBg/panel", {"tabs", "page"}},
        // The drop-down lists stand over the creation panel, in front of it.
        {"UISingleWorshipCreate", "panel/frame", {"/svRelation", "/svName", "/svFather"}},
    };
    for (const auto& c : cases) {
        const Json layout = Layout(c.layout);
        const Found frame = Resolve(layout, c.frame);
        ASSERT_NE(frame.node, nullptr) << c.layout << ": " << c.frame;
        const Box inner{frame.box.x0 + kPaperEdge, frame.box.y0 + kPaperEdge, frame.box.x1 - kPaperEdge,
                        frame.box.y1 - kPaperEdge};
        for (const std::string& part : c.parts) {
            const Found found =
                Resolve(layout, part.starts_with("/") ? part.substr(1) : c.frame + "/" + part);
            ASSERT_NE(found.node, nullptr) << c.layout << ": " << part;
            const Box& b = found.box;
            EXPECT_TRUE(b.x0 >= inner.x0 && b.y0 >= inner.y0 && b.x1 <= inner.x1 && b.y1 <= inner.y1)
                << c.layout << ": " << part << " " << Show(b) << " crosses the frame, inside is "
                << Show(inner);
        }
    }
}

TEST(LayoutFrames, NeighboursDoNotCoverEachOther) {
    const struct {
        std::string layout, a, b;
    } cases[] = {
        {"UIWishes", "WishesGridShow/panel/iconFrame", "WishesGridShow/panel/wordBox"},
        {"UIWishes", "WishesGridShow/panel/iconFrame", "WishesGridShow/panel/txtName"},
        {"UIWishes", "WishesGridShow/panel/iconFrame", "WishesGridShow/panel/txtTime"},
        {"UIWishes", "WishesGridShow/panel/wordBox", "WishesGridShow/panel/btnReview"},
        {"UIWishes", "WishesGridShow/panel/commentTitle", "WishesGridShow/panel/Scroll"},
        {"UIActivity", "mainBg/panel/tabs", "mainBg/panel/page"},
    };
    for (const auto& c : cases) {
        const Json layout = Layout(c.layout);
        const Found a = Resolve(layout, c.a);
        const Found b = Resolve(layout, c.b);
        ASSERT_NE(a.node, nullptr) << c.a;
        ASSERT_NE(b.node, nullptr) << c.b;
        const bool apart =
            a.box.x1 <= b.box.x0 || b.box.x1 <= a.box.x0 || a.box.y1 <= b.box.y0 || b.box.y1 <= a.box.y0;
        EXPECT_TRUE(apart) << c.layout << ": " << c.a << " " << Show(a.box) << " covers " << c.b << " "
                           << Show(b.box);
    }
}

// Every node of the scene named so, with its position summed up its parents (none of them turns).
void Positions(const Json& node, glm::vec3 at, const std::string& name, std::vector<glm::vec3>& out) {
    if (const auto t = node.find("transform"); t != node.end() && t->contains("position")) {
        const auto p = (*t)["position"].get<std::vector<float>>();
        at += glm::vec3(p[0], p[1], p[2]);
    }
    if (node.value("name", "") == name) {
        out.push_back(at);
    }
    for (const Json& child : node.value("children", Json::array())) {
        Positions(child, at, name, out);
    }
}

const Json* FindComponent(const Json& node, const std::string& type) {
    for (const Json& c : List(node, "components")) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    for (const Json& child : List(node, "children")) {
        if (const Json* found = FindComponent(child, type)) {
            return found;
        }
    }
    return nullptr;
}

TEST(LayoutFrames, EveryFirePlaceShowsBesideTheFireCabinet) {
    std::ifstream in(fs::path(HALL_SOURCE_DIR) / "content/Assets/GameMain/Scenes/LightMain.scene");
    const Json scene = Json::parse(in);
    std::vector<glm::vec3> places;
    Positions(scene, glm::vec3(0), "FPos", places);
    ASSERT_EQ(places.size(), 3u);
    const Json* views = FindComponent(scene, "CameraRotate");
    ASSERT_NE(views, nullptr);
    // The fire-offering view: straight down the hall, no turn sideways, orthographic.
    const Json view = (*views)["camInfos"][4];
    ASSERT_TRUE(view["isOrthographic"].get<bool>());
    ASSERT_EQ(view["Tra"][1].get<float>(), 0);
    const float cameraX = view["Pos"][0].get<float>();
    const float unitsPerMetre = 1080 / (2 * view["viewSize"].get<float>());
    constexpr float kBasin = 0.6f;  // a fire's basin reaches this far from its place

    const Json layout = Layout("UIFirePuja");
    const Found cabinet = Resolve(layout, "panel");
    ASSERT_NE(cabinet.node, nullptr);
    for (const glm::vec3& place : places) {
        const float left = 960 + (place.x - kBasin - cameraX) * unitsPerMetre;
        EXPECT_GE(left, cabinet.box.x1) << "the fire at x " << place.x << " burns behind the cabinet";
        EXPECT_LE(left + 2 * kBasin * unitsPerMetre, 1920)
            << "the fire at x " << place.x << " is off the screen";
    }
}

}  // namespace
}  // namespace hall::testing
