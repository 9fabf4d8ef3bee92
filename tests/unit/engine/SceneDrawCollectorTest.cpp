#include "OffscreenDrawing.h"
#include "engine/render/SceneDrawCollector.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TextTestFont.h"
#include "UiFixture.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/TextMesh.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

struct Rgb {
    int r, g, b;
};

bool Near(const Rgb& a, const Rgb& b, int tolerance = 16) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::shared_ptr<const Font> SharedTestFont() {
    static std::shared_ptr<const Font> font(Font::FromFile(texttest::kFontPath).font);
    return font;
}

// The scene as the app has it: a camera, a root canvas scaled from 1920 x 1080 to the framebuffer,
// collected and drawn offscreen at a tenth of the reference size.
class SceneDrawCollectorTest : public UiFixture, public testing::OffscreenDrawing {
protected:
    static constexpr glm::ivec2 kSize{192, 108};
    static constexpr Rgb kClear{0, 0, 0};

    void SetUp() override {
        events.SetScreenSize(glm::vec2(kSize));
        canvasNode->GetComponent<CanvasScaler>()->Apply(glm::vec2(kSize));
        ASSERT_NO_FATAL_FAILURE(OpenOffscreen(kSize));
        renderer->canvasScaler.referenceSize = glm::vec2(kSize);
        Node& cameraNode = scene.CreateRoot("Main Camera");
        cameraNode.SetLocalPosition({0, 0, -5});
        camera = &cameraNode.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override { CloseOffscreen(); }

    void Draw() {
        collector.Collect({&scene}, glm::vec2(kSize), list);
        context->BeginFrame();
        renderer->Draw(list, context->DrawableSize());
        auto read = context->ReadPixels();
        ASSERT_TRUE(read);
        frame = std::move(*read);
    }
    Rgb At(int x, int y) const {
        const auto p = frame.PixelAt(x, y);
        return {p[0], p[1], p[2]};
    }
    // Pixels in [x0, x1) x [y0, y1) that are not the clear colour.
    int Ink(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += Near(At(x, y), kClear, 24) ? 0 : 1;
            }
        }
        return count;
    }
    Node& Box(glm::vec3 at, glm::vec4 color, bool unlit = true) {
        Node& node = scene.CreateRoot("Box");
        node.SetLocalPosition(at);
        auto& mesh = node.AddComponent<MeshRenderer>();
        mesh.color = color;
        mesh.unlit = unlit;
        return node;
    }
    Image& Panel(Node& parent, glm::vec2 pos, glm::vec2 size, Color color) {
        auto& image = Rect(parent, "Panel", pos, size).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    Camera* camera = nullptr;
    SceneDrawCollector collector;
    DrawList list;
    Texture frame{0, 0, {}};
};

TEST_F(SceneDrawCollectorTest, BoxesStandWhereTheirNodesAreSeenThroughTheSceneCamera) {
    Box({0, 0, 0}, {1, 0, 0, 1});
    Box({2.5f, 0, 0}, {0, 0, 1, 1});
    Node& hidden = Box({-2.5f, 0, 0}, {0, 1, 0, 1});
    hidden.SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At(96, 54), {255, 0, 0}));
    // +x is to the right of a camera without rotation; the inactive box is not drawn.
    EXPECT_TRUE(Near(At(150, 54), {0, 0, 255}));
    EXPECT_TRUE(Near(At(42, 54), kClear));
    EXPECT_TRUE(Near(At(5, 5), kClear));
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_FALSE(list.meshes[0].isStatic);

    // A node marked static makes its meshes and those below it standing ones.
    Node& hall = scene.CreateRoot("Hall");
    hall.SetStatic(true);
    hall.CreateChild("wall").AddComponent<MeshRenderer>();
    Draw();
    ASSERT_EQ(list.meshes.size(), 3u);
    EXPECT_FALSE(list.meshes[1].isStatic);
    EXPECT_TRUE(list.meshes[2].isStatic);
    hall.SetActive(false);

    // An orthographic camera of half height 1 makes the unit box half the picture's height.
    camera->orthographic = true;
    camera->orthographicSize = 1;
    Draw();
    EXPECT_TRUE(Near(At(96, 30), {255, 0, 0}));
    EXPECT_TRUE(Near(At(96, 20), kClear));
}

TEST_F(SceneDrawCollectorTest, ParticlesAreSpotsFacingTheCameraThatGlowOrCover) {
    Box({0, 0, 0}, {0.4f, 0, 0, 1});
    Node& fx = scene.CreateRoot("Fx");
    fx.SetLocalPosition({0, 0, -1});
    auto& emitter = fx.AddComponent<ParticleEmitter>();
    ParticleSettings& s = emitter.system.settings;
    s.rate = 0;
    s.lifetime = 10;
    s.lifetimeSpread = 0;
    s.velocity = glm::vec3(0);
    s.velocitySpread = glm::vec3(0);
    s.startSize = s.endSize = 1;
    s.startColor = s.endColor = {0, 0.8f, 0, 1};
    emitter.Burst(1);
    Draw();
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_TRUE(list.meshes[1].additive);
    // Added light keeps the red below; a blended spot covers it.
    EXPECT_NEAR(At(96, 54).r, 102, 12);
    EXPECT_GT(At(96, 54).g, 150);
    s.additive = false;
    Draw();
    EXPECT_LT(At(96, 54).r, 30);
    EXPECT_GT(At(96, 54).g, 150);

    // Seen from the side the spot still faces the camera, not the way a quad would.
    Node& cameraNode = camera->GetNode();
    cameraNode.SetLocalEulerAngles({0, 90, 0});
    cameraNode.SetLocalPosition({-4, 0, -1});
    Draw();
    EXPECT_GT(Ink(86, 44, 106, 64), 100);
}

TEST_F(SceneDrawCollectorTest, LightIntensityBrightensALitBox) {
    Box({0, 0, 0}, {1, 1, 1, 1}, false);
    Node& lightNode = scene.CreateRoot("Light");
    auto& light = lightNode.AddComponent<Light>();  // shines along +z: onto the box's front
    auto brightness = [&](float intensity) {
        light.intensity = intensity;
        Draw();
        return At(96, 54).r;
    };
    const int dim = brightness(0.2f);
    const int bright = brightness(1.0f);
    EXPECT_GT(bright, dim + 60);
    ASSERT_EQ(list.lights.size(), 1u);
    EXPECT_FLOAT_EQ(list.lights[0].direction.z, 1);
}

TEST_F(SceneDrawCollectorTest, CanvasesDrawBySortingOrderWithGroupAlphaAndMasks) {
    // The first canvas in the tree sorts above the second.
    auto& top = Rect(*canvasNode, "Top", {0, 0}, {1920, 1080}).AddComponent<Canvas>();
    top.SetOverrideSorting(true);
    top.SetSortingOrder(5);
    auto& bottom = Rect(*canvasNode, "Bottom", {0, 0}, {1920, 1080}).AddComponent<Canvas>();
    bottom.SetOverrideSorting(true);
    bottom.SetSortingOrder(1);
    Panel(top.GetNode(), {0, 540}, {960, 540}, {1, 0, 0, 1});
    Panel(bottom.GetNode(), {0, 0}, {1920, 1080}, {0, 0, 1, 1});
    // Half opacity on a group halves a white panel over black; a mask keeps its left half only.
    Node& faded = Rect(*canvasNode, "Faded", {960, 0}, {960, 540});
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    faded.AddComponent<RectMask2D>();
    Panel(faded, {0, 0}, {1920, 540}, {1, 1, 1, 1});
    Draw();
    EXPECT_TRUE(Near(At(40, 20), {255, 0, 0}));   // top left: red above blue
    EXPECT_TRUE(Near(At(150, 20), {0, 0, 255}));  // top right: blue only
    // The faded panel belongs to the root canvas (order 0), under both others: blue covers it.
    EXPECT_TRUE(Near(At(150, 90), {0, 0, 255}));
    bottom.GetNode().SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At(150, 90), {128, 128, 128}, 20));
    EXPECT_TRUE(Near(At(40, 90), kClear));  // masked away: the panel reaches left of its mask
}

TEST_F(SceneDrawCollectorTest, ChineseLabelsAndSceneTextHaveInkWhereTheGlyphsAre) {
    Node& label = Rect(*canvasNode, "Label", {0, 540}, {1920, 540});
    auto& text = label.AddComponent<Text>();
    text.SetFont(SharedTestFont());
    text.SetFontSize(300);
    text.SetText("祖先");
    Draw();
    // Two glyphs of 30 pixels in the top left; the lower half stays empty.
    EXPECT_GT(Ink(0, 0, 60, 54), 150);
    EXPECT_EQ(Ink(0, 60, 192, 108), 0);
    EXPECT_EQ(list.ui.size(), 2u);
    EXPECT_GE(collector.Atlas().GlyphCount(), 2u);

    // Text in the scene: a glyph centred on its node in front of the camera.
    text.SetText("");
    Text::SetDefaultFont(SharedTestFont());
    Node& sign = scene.CreateRoot("Sign");
    auto& mesh = sign.AddComponent<TextMesh>();
    mesh.text = "福";
    mesh.characterSize = 2;
    Draw();
    Text::SetDefaultFont(nullptr);
    EXPECT_GT(Ink(76, 34, 116, 74), 150);
    EXPECT_EQ(Ink(0, 0, 40, 108), 0);
}

TEST_F(SceneDrawCollectorTest, LabelsDrawInTheirOwnColourAndTaggedCharactersInTheTagsColour) {
    Node& label = Rect(*canvasNode, "Label", {0, 540}, {1920, 540});
    auto& text = label.AddComponent<Text>();
    text.SetFont(SharedTestFont());
    text.SetFontSize(300);
    text.SetColor({0.5f, 0.5f, 0.5f, 1});
    text.SetText("祖<color=red>先</color>");
    collector.Collect({&scene}, glm::vec2(kSize), list);
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_NEAR(list.ui[0].color.r, 0.5f, 0.01f) << "a grey label stays grey, not darker";
    EXPECT_EQ(list.ui[1].color, glm::vec4(1, 0, 0, 1)) << "a red tag is red whatever the label's colour";
}

// A square picture of side px: a white frame of border pixels round a green middle.
std::shared_ptr<const Sprite> FramedSprite(int px, int border, glm::vec4 slices) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < px; ++y) {
        for (int x = 0; x < px; ++x) {
            const bool frame = x < border || y < border || x >= px - border || y >= px - border;
            pixels.insert(pixels.end(), {static_cast<uint8_t>(frame ? 255 : 0), 255,
                                         static_cast<uint8_t>(frame ? 255 : 0), 255});
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(px, px, std::move(pixels));
    sprite->rect = {0, 0, static_cast<float>(px), static_cast<float>(px)};
    sprite->border = slices;
    return sprite;
}

TEST_F(SceneDrawCollectorTest, ASlicedFrameKeepsItsWidthAtEverySize) {
    // 100 picture pixels of frame are 100 layout units: 10 pixels at a tenth of the reference size.
    Image& panel = Panel(*canvasNode, {200, 200}, {1600, 800}, {1, 1, 1, 1});
    panel.SetSprite(FramedSprite(300, 100, {100, 100, 100, 100}));
    Draw();
    EXPECT_TRUE(Near(At(25, 25), {255, 255, 255})) << "inside the frame";
    EXPECT_TRUE(Near(At(40, 50), {0, 255, 0})) << "a stretched picture would still be frame here";
    EXPECT_TRUE(Near(At(165, 50), {0, 255, 0}));
    EXPECT_TRUE(Near(At(178, 82), {255, 255, 255})) << "the bottom right corner";
}

TEST_F(SceneDrawCollectorTest, SlicedPiecesShrinkTheBordersThatDoNotFitAndSkipEmptyOnes) {
    struct Case {
        const char* what;
        glm::vec2 size;    // layout units; a tenth of them in screen pixels
        glm::vec4 border;  // picture pixels of a 400-pixel square
        bool preserveAspect;
        size_t pieces;
        float firstWidth;  // screen pixels of the top left piece
        float firstU;      // its width in the picture, as a fraction
    };
    const Case cases[] = {
        {"roomy panel", {1000, 600}, {100, 100, 100, 100}, false, 9, 10, 0.25f},
        {"narrower than two borders", {150, 600}, {100, 100, 100, 100}, false, 6, 7.5f, 0.25f},
        {"sliced across only", {1000, 600}, {100, 0, 100, 0}, false, 3, 10, 0.25f},
        {"kept in proportion instead", {1000, 600}, {100, 100, 100, 100}, true, 1, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node& node = Rect(*canvasNode, "Sliced", {0, 0}, c.size);
        auto& image = node.AddComponent<Image>();
        image.SetSprite(FramedSprite(400, 50, c.border));
        image.SetPreserveAspect(c.preserveAspect);
        collector.Collect({&scene}, glm::vec2(kSize), list);
        ASSERT_EQ(list.ui.size(), c.pieces);
        EXPECT_FLOAT_EQ(list.ui[0].rect.width, c.firstWidth);
        EXPECT_FLOAT_EQ(list.ui[0].uv.width, c.firstU);
        float covered = 0;
        for (const UiItem& piece : list.ui) {
            covered += piece.rect.width * piece.rect.height;
        }
        const float expected = c.preserveAspect ? 60.0f * 60.0f : c.size.x * c.size.y / 100;
        EXPECT_NEAR(covered, expected, 0.01f) << "the pieces cover the rectangle, no more";
        node.Destroy();
    }
}

}  // namespace
}  // namespace engine::testing
