#include "OffscreenDrawing.h"
#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "ImageFixtures.h"
#include "engine/base/AtomicFile.h"
#include "engine/render/ImageDecode.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderContext.h"

namespace {

using engine::DrawList;
using engine::MeshItem;
using engine::Primitive;
using engine::UiItem;

struct Rgba {
    int r, g, b, a;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Each channel within `tolerance` of the expected one (0..255).
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 12) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

MeshItem Mesh(Primitive primitive, glm::vec3 position, glm::vec3 scale, glm::vec4 color, bool unlit = true) {
    MeshItem item;
    item.primitive = primitive;
    item.model = glm::scale(glm::translate(glm::mat4(1), position), scale);
    item.color = color;
    item.unlit = unlit;
    return item;
}

UiItem Quad(engine::DrawRect rect, glm::vec4 color) {
    UiItem item;
    item.rect = rect;
    item.color = color;
    return item;
}

// A 192 x 108 framebuffer: a tenth of the 1920 x 1080 canvas, so canvas units map to pixels by 0.1.
class GlRendererTest : public ::testing::Test, public engine::testing::OffscreenDrawing {
protected:
    static constexpr glm::ivec2 kSize{192, 108};
    static constexpr Rgba kClear{26, 26, 26, 255};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenOffscreen(kSize));
        list.camera.position = {0, 0, -5};
        list.camera.clearColor = {0.1f, 0.1f, 0.1f, 1};
    }
    void TearDown() override { CloseOffscreen(); }

    void Draw() {
        context->BeginFrame();
        renderer->Draw(list, context->DrawableSize());
        auto read = context->ReadPixels();
        ASSERT_TRUE(read);
        frame = std::move(*read);
    }
    Rgba At(int x, int y) const {
        const auto p = frame.PixelAt(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of a row whose colour is near `color`.
    int CountInRow(int y, const Rgba& color) const {
        int count = 0;
        for (int x = 0; x < frame.Width(); ++x) {
            count += Near(At(x, y), color) ? 1 : 0;
        }
        return count;
    }

    DrawList list;
    engine::Texture frame{0, 0, {}};
};

TEST_F(GlRendererTest, PerspectiveRedBoxInFrontOfBlueQuadUnderALight) {
    list.ambient = glm::vec3(0.1f);
    list.lights.push_back({engine::DrawLight::Kind::Directional, {}, {0, 0, 1}, {1, 1, 1}, 0.9f, 0});
    list.meshes.push_back(Mesh(Primitive::Quad, {0, 0, 2}, {4, 4, 1}, {0, 0, 1, 1}));
    list.meshes.push_back(Mesh(Primitive::Box, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}, false));
    Draw();
    // The lit front face: ambient 0.1 plus the light head-on at 0.9.
    EXPECT_TRUE(Near(At(96, 54), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(96 + 20, 54), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(0, 0), kClear));
    EXPECT_TRUE(Near(At(191, 107), kClear));
    EXPECT_EQ(At(96, 54).a, 255);
}

TEST_F(GlRendererTest, LightingFollowsTheAngleAndTheRangeOfPointLights) {
    // A box turned away from a light that comes from +X only gets the ambient on its front face.
    list.ambient = glm::vec3(0.25f);
    list.lights.push_back({engine::DrawLight::Kind::Directional, {}, {-1, 0, 0}, {1, 1, 1}, 1, 0});
    // A point light too far away to reach.
    list.lights.push_back({engine::DrawLight::Kind::Point, {0, 0, -30}, {}, {1, 1, 1}, 1, 5});
    list.meshes.push_back(Mesh(Primitive::Box, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, false));
    Draw();
    EXPECT_TRUE(Near(At(96, 54), {64, 64, 64, 255}));

    // Moved within range, the point light brightens the face it sees.
    list.lights[1].position = {0, 0, -1};
    Draw();
    EXPECT_GT(At(96, 54).r, 140);
}

TEST_F(GlRendererTest, MirroredItemsStillShowTheirOutsideFaces) {
    // Lit from the camera's side: an outside face is bright, an inside one only gets the ambient.
    list.ambient = glm::vec3(0.1f);
    list.lights.push_back({engine::DrawLight::Kind::Directional, {}, {0, 0, 1}, {1, 1, 1}, 0.9f, 0});
    list.meshes.push_back(Mesh(Primitive::Box, {-2, 0, 0}, {-1, 1, 1}, {1, 1, 1, 1}, false));
    list.meshes.push_back(Mesh(Primitive::Box, {2, 0, 0}, {1, 1, 1}, {1, 1, 1, 1}, false));
    list.meshes.push_back(Mesh(Primitive::Box, {0, 1.8f, 0}, {1, -1, 1}, {1, 1, 1, 1}, false));
    Draw();
    EXPECT_TRUE(Near(At(96 - 40, 54), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(96 + 40, 54), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(96, 54 - 37), {255, 255, 255, 255}));
}

TEST_F(GlRendererTest, WorldAxesReadTheRightWayOnTheScreen) {
    // +X to the right of a camera that looks along +Z, +Y up.
    list.meshes.push_back(Mesh(Primitive::Box, {2, 0, 0}, {1, 1, 1}, {0, 1, 0, 1}));
    list.meshes.push_back(Mesh(Primitive::Box, {0, 1.8f, 0}, {1, 1, 1}, {1, 1, 0, 1}));
    Draw();
    EXPECT_TRUE(Near(At(96 + 40, 54), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(96 - 40, 54), kClear));
    EXPECT_TRUE(Near(At(96, 54 - 33), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(96, 54 + 33), kClear));

    // Turned 90 degrees about Y the camera looks along +X and sees the green box ahead.
    list.camera.position = {-3, 0, 0};
    list.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Draw();
    EXPECT_TRUE(Near(At(96, 54), {0, 255, 0, 255}));
}

TEST_F(GlRendererTest, OrthographicCameraKeepsSizesAtAnyDepth) {
    list.camera.orthographic = true;
    list.camera.orthographicSize = 2;
    list.camera.position = {0, 0, -10};
    list.meshes.push_back(Mesh(Primitive::Box, {-1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}));
    list.meshes.push_back(Mesh(Primitive::Box, {1.5f, 0, 30}, {1, 1, 1}, {0, 1, 0, 1}));
    Draw();
    // Half-height 2 over 54 pixels: a unit box is 27 pixels wide wherever it stands.
    EXPECT_NEAR(CountInRow(54, {255, 0, 0, 255}), 27, 1);
    EXPECT_NEAR(CountInRow(54, {0, 255, 0, 255}), 27, 1);
    EXPECT_TRUE(Near(At(55, 54 + 12), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(55, 54 + 15), kClear));

    list.camera.orthographic = false;
    Draw();
    EXPECT_LT(CountInRow(54, {0, 255, 0, 255}), CountInRow(54, {255, 0, 0, 255}) / 2);
}

struct BlendCase {
    const char* name;
    std::vector<MeshItem> meshes;
    Rgba expected;
};

class GlRendererBlendTest : public GlRendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GlRendererBlendTest, TransparentItemsBlendBackToFrontWhateverTheirListOrder) {
    list.camera.clearColor = {0, 0, 0, 1};
    list.meshes = GetParam().meshes;
    for (MeshItem& item : list.meshes) {
        item.transparent = item.color.a < 1;
    }
    Draw();
    EXPECT_TRUE(Near(At(96, 54), GetParam().expected, 6));
}

const MeshItem kRedBack = Mesh(Primitive::Quad, {0, 0, 2}, {3, 3, 1}, {1, 0, 0, 1});
const MeshItem kGreenFront = Mesh(Primitive::Quad, {0, 0, 0}, {2, 2, 1}, {0, 1, 0, 0.5f});
const MeshItem kBlueMiddle = Mesh(Primitive::Quad, {0, 0, 1}, {2, 2, 1}, {0, 0, 1, 0.5f});

INSTANTIATE_TEST_SUITE_P(
    Orders, GlRendererBlendTest,
    ::testing::Values(BlendCase{"OpaqueListedFirst", {kRedBack, kGreenFront}, {128, 128, 0, 255}},
                      BlendCase{"OpaqueListedLast", {kGreenFront, kRedBack}, {128, 128, 0, 255}},
                      // Black, then blue at half, then green at half over it.
                      BlendCase{"TwoTransparentNearFirst", {kGreenFront, kBlueMiddle}, {0, 128, 64, 255}},
                      BlendCase{"TwoTransparentFarFirst", {kBlueMiddle, kGreenFront}, {0, 128, 64, 255}}),
    [](const auto& info) { return info.param.name; });

// Culling and the nearest-first order save work only: the picture is the one drawn without them.
TEST_F(GlRendererTest, SavingsDrawTheSamePictureAsEveryItemInListOrder) {
    list.ambient = glm::vec3(0.2f);
    list.lights.push_back({engine::DrawLight::Kind::Point, {0, 2, -2}, {}, {1, 0.9f, 0.8f}, 1, 8});
    // A wall, boxes and spheres in front of it at several depths, some overlapping, a mirrored
    // one, a transparent pane, and items left, right, above and behind the camera. Every other
    // one stands still: those are merged when static batches are on.
    list.meshes.push_back(Mesh(Primitive::Quad, {0, 0, 4}, {12, 8, 1}, {0.3f, 0.3f, 0.8f, 1}, false));
    for (int i = 0; i < 6; ++i) {
        const float x = -2.0f + 0.8f * static_cast<float>(i);
        list.meshes.push_back(Mesh(i % 2 ? Primitive::Sphere : Primitive::Box,
                                   {x, 0.2f * i - 0.5f, 3.0f - 0.5f * i}, {1, 1, 1},
                                   {0.9f, 0.1f * i, 0.2f, 1}, false));
    }
    list.meshes.push_back(Mesh(Primitive::Box, {0.5f, -0.5f, 1}, {-1, 1, 1}, {0.1f, 0.8f, 0.2f, 1}, false));
    list.meshes.push_back(
        Mesh(Primitive::Box, {-0.5f, 0.8f, 1.5f}, {-1, 0.5f, 1}, {0.8f, 0.8f, 0.2f, 1}, false));
    auto pane = Mesh(Primitive::Quad, {0, 0, 0}, {2, 2, 1}, {1, 1, 1, 0.5f});
    pane.transparent = true;
    list.meshes.push_back(pane);
    for (const glm::vec3 away :
         {glm::vec3(-30, 0, 5), glm::vec3(30, 0, 5), glm::vec3(0, 30, 5), glm::vec3(0, 0, -9)}) {
        list.meshes.push_back(Mesh(Primitive::Box, away, {1, 1, 1}, {1, 1, 0, 1}, false));
    }
    for (size_t i = 0; i < list.meshes.size(); i += 2) {
        list.meshes[i].isStatic = true;
    }

    renderer->features = engine::GlRenderer::Features::None();
    Draw();
    const engine::Texture plain = frame;
    EXPECT_EQ(renderer->LastStats().meshesCulled, 0u);
    EXPECT_EQ(renderer->LastStats().staticBatches, 0u);
    struct Case {
        const char* name;
        bool staticBatches;
    };
    for (const Case& c : {Case{"culled, nearest first", false}, Case{"and static batches", true}}) {
        SCOPED_TRACE(c.name);
        renderer->features = {};
        renderer->features.staticBatches = c.staticBatches;
        // Detail levels move outlines by up to half a pixel; they have their own test.
        renderer->features.detailLevels = false;
        Draw();
        const auto& stats = renderer->LastStats();
        EXPECT_EQ(stats.meshesCulled, 4u);
        EXPECT_EQ(stats.meshesDrawn, list.meshes.size() - 4);
        EXPECT_EQ(stats.staticBatches > 0, c.staticBatches);
        const auto a = plain.Pixels();
        const auto b = frame.Pixels();
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    }
}

// Merged meshes are built once for standing items, and again whenever one of them changes, is
// added or goes: the picture always shows the items as they are.
TEST_F(GlRendererTest, StaticBatchesAreKeptWhileTheirItemsStayAndRebuiltWhenOneChanges) {
    list.lights.push_back({engine::DrawLight::Kind::Directional, {}, {0.3f, -0.5f, 1}, {1, 1, 1}, 0.9f, 0});
    // All in one region of the scene: one batch.
    for (int i = 0; i < 3; ++i) {
        list.meshes.push_back(Mesh(Primitive::Box, {0.5f + 1.5f * static_cast<float>(i), 0.5f, 0.5f},
                                   {1, 1, 1}, {0.9f, 0.3f, 0.1f, 1}, false));
        list.meshes.back().isStatic = true;
    }
    auto expectAsPlain = [this](const char* step, bool rebuilt) {
        SCOPED_TRACE(step);
        renderer->features = engine::GlRenderer::Features::None();
        Draw();
        const engine::Texture plain = frame;
        renderer->features = {};
        renderer->features.detailLevels = false;
        Draw();
        EXPECT_EQ(renderer->LastStats().staticRebuilt, rebuilt);
        EXPECT_TRUE(std::equal(plain.Pixels().begin(), plain.Pixels().end(), frame.Pixels().begin()));
    };
    // A backdrop larger than a region stays on its own, drawn nearest first with the rest.
    list.meshes.push_back(Mesh(Primitive::Quad, {0, 0, 8}, {30, 20, 1}, {0.2f, 0.2f, 0.6f, 1}, false));
    list.meshes.back().isStatic = true;
    expectAsPlain("first frame", true);
    EXPECT_EQ(renderer->LastStats().staticBatches, 1u);
    EXPECT_EQ(renderer->LastStats().meshDrawCalls, 2u);
    expectAsPlain("the same items", false);
    list.meshes[1].color = {0.1f, 0.9f, 0.1f, 1};
    expectAsPlain("one recoloured", true);
    EXPECT_TRUE(Near(At(131, 45), {26, 230, 26, 255}, 60));
    list.meshes[2].model = glm::translate(glm::mat4(1), glm::vec3(3.5f, 1.5f, 0.5f));
    expectAsPlain("one moved", true);
    list.meshes.erase(list.meshes.begin());
    expectAsPlain("one gone", true);
    EXPECT_TRUE(Near(At(105, 45), At(10, 10)));  // the backdrop shows where it stood
    list.meshes.erase(list.meshes.begin(), list.meshes.begin() + 2);
    expectAsPlain("all merged ones gone", true);
    EXPECT_EQ(renderer->LastStats().staticBatches, 0u);
    EXPECT_EQ(renderer->LastStats().meshDrawCalls, 1u);
}

// A sphere near the camera keeps every triangle; further away it is drawn with fewer, and only its
// outline pixels may change; with the levels off it keeps them all.
TEST_F(GlRendererTest, RoundShapesShedTrianglesOnlyWhereTheyCoverFewPixels) {
    auto triangles = [](int level) {
        return engine::MakePrimitiveMesh(Primitive::Sphere, level).indices.size() / 3;
    };
    list.lights.push_back({engine::DrawLight::Kind::Directional, {}, {0.3f, -0.5f, 1}, {1, 1, 1}, 0.9f, 0});
    struct Case {
        float distance;  // from the camera to the sphere's centre; 1 across
        bool levels;
        size_t triangles;
    };
    const Case cases[] = {
        {2, true, triangles(0)},  // about 30 pixels across
        {4, true, triangles(1)},  // about 13
        {60, true, triangles(engine::kDetailLevels - 1)},
        {60, false, triangles(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        list.meshes = {
            Mesh(Primitive::Sphere, {0, 0, c.distance - 5}, {1, 1, 1}, {0.9f, 0.5f, 0.2f, 1}, false)};
        renderer->features.detailLevels = false;
        Draw();
        const engine::Texture finest = frame;
        renderer->features.detailLevels = c.levels;
        Draw();
        EXPECT_EQ(renderer->LastStats().triangles, c.triangles);
        // The outline moves by half a pixel at most: no more pixels change than lie on it.
        size_t changed = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                const auto a = finest.PixelAt(x, y);
                const auto b = frame.PixelAt(x, y);
                changed += !Near({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]});
            }
        }
        const float radiusPixels = 0.5f / std::tan(glm::radians(30.0f)) * kSize.y / 2 / c.distance;
        EXPECT_LE(changed, static_cast<size_t>(2 * glm::pi<float>() * radiusPixels + 1));
    }
}

// A lower quality step lights with fewer point lights and takes coarser round shapes sooner.
TEST_F(GlRendererTest, QualityStepsBoundTheLightsAndTheDetail) {
    list.lights.push_back({engine::DrawLight::Kind::Directional, {}, {0.3f, -0.5f, 1}, {1, 1, 1}, 0.5f, 0});
    for (int i = 0; i < 6; ++i) {
        list.lights.push_back({engine::DrawLight::Kind::Point,
                               {static_cast<float>(i) - 3, 1, -2},
                               {},
                               {1, 0.9f, 0.8f},
                               0.3f,
                               6});
    }
    // About 20 pixels in radius: the finest level at high, a coarser one at each step down.
    list.meshes = {Mesh(Primitive::Sphere, {0, 0, -2.2f}, {1, 1, 1}, {0.9f, 0.5f, 0.2f, 1}, false)};
    size_t lastTriangles = 0;
    for (engine::RenderQuality q :
         {engine::RenderQuality::High, engine::RenderQuality::Medium, engine::RenderQuality::Low}) {
        SCOPED_TRACE(engine::NameOf(q));
        renderer->quality = engine::StepsOf(q);
        Draw();
        EXPECT_EQ(renderer->LastStats().lights, 1 + std::min<size_t>(6, renderer->quality.pointLights));
        if (q != engine::RenderQuality::High) {
            EXPECT_LT(renderer->LastStats().triangles, lastTriangles);
        }
        lastTriangles = renderer->LastStats().triangles;
    }
}

TEST_F(GlRendererTest, UiIsDrawnOnTopOfTheSceneScaledFromTheCanvas) {
    list.meshes.push_back(Mesh(Primitive::Box, {0, 0, -3}, {1, 1, 1}, {1, 0, 0, 1}));
    list.ui.push_back(Quad({860, 490, 200, 100}, {1, 1, 1, 1}));
    list.ui.push_back(Quad({0, 0, 300, 200}, {0, 0, 1, 0.5f}));
    Draw();
    // Canvas (860, 490)-(1060, 590) is pixels (86, 49)-(106, 59), drawn over the box at the centre.
    EXPECT_TRUE(Near(At(90, 52), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(96, 62), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(10, 10), {13, 13, 141, 255}));
    EXPECT_TRUE(Near(At(40, 10), kClear));

    // A larger drawable scales the same canvas up: at 384 x 216 the white quad is twice as far in.
    context->Resize({384, 216});
    ASSERT_EQ(context->DrawableSize(), glm::ivec2(384, 216));
    Draw();
    ASSERT_EQ(frame.Width(), 384);
    EXPECT_TRUE(Near(At(175, 100), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(168, 100), {255, 0, 0, 255}));
}

TEST_F(GlRendererTest, ClipRectCutsAQuad) {
    UiItem clipped = Quad({0, 0, 1920, 1080}, {1, 1, 1, 1});
    clipped.clip = engine::DrawRect{0, 0, 960, 540};
    list.ui.push_back(clipped);
    UiItem hidden = Quad({0, 0, 1920, 1080}, {1, 0, 0, 1});
    hidden.clip = engine::DrawRect{500, 500, 0, 100};
    list.ui.push_back(hidden);
    list.ui.push_back(Quad({1500, 900, 100, 100}, {0, 1, 0, 1}));
    Draw();
    EXPECT_TRUE(Near(At(10, 10), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(95, 53), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(97, 10), kClear));
    EXPECT_TRUE(Near(At(10, 55), kClear));
    // The unclipped quad after them is not cut by their scissor.
    EXPECT_TRUE(Near(At(155, 95), {0, 255, 0, 255}));
}

TEST_F(GlRendererTest, GlyphAlphaTextureTakesTheItemColourAndIsReuploadedWhenItsVersionChanges) {
    // A 4 x 2 coverage bitmap: left half inked, right half empty.
    struct Atlas {
        std::vector<uint8_t> coverage{255, 255, 0, 0, 255, 255, 0, 0};
        uint64_t version = 1;
    };
    auto atlas = std::make_shared<Atlas>();
    auto glyph = [&] {
        UiItem item = Quad({0, 0, 800, 400}, {1, 1, 0, 1});
        item.texture = engine::TextureRef::FromPixels(atlas, atlas->coverage.data(), 4, 2,
                                                      engine::TextureFormat::Alpha8, atlas->version);
        return item;
    };
    list.ui.push_back(glyph());
    // Plain quads before and after the glyphs keep their own look and their place in the order.
    list.ui.insert(list.ui.begin(), Quad({0, 600, 100, 100}, {1, 0, 0, 1}));
    list.ui.push_back(Quad({700, 0, 200, 100}, {0, 0, 1, 1}));
    Draw();
    EXPECT_TRUE(Near(At(10, 20), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(At(60, 20), kClear));
    EXPECT_TRUE(Near(At(75, 5), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(5, 65), {255, 0, 0, 255}));

    // The atlas grows new glyphs: a new version is uploaded again.
    std::fill(atlas->coverage.begin(), atlas->coverage.end(), 128);
    ++atlas->version;
    list.ui = {glyph()};
    Draw();
    EXPECT_TRUE(Near(At(70, 20), {140, 140, 13, 255}));
    EXPECT_TRUE(Near(At(10, 20), {140, 140, 13, 255}));
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
}

TEST_F(GlRendererTest, PicturesReadUprightOnQuadsAndInTheUi) {
    // Top left red, top right green, bottom left blue, bottom right white.
    auto picture = std::make_shared<engine::Texture>(
        2, 2, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    MeshItem quad = Mesh(Primitive::Quad, {-2, 0, 0}, {2.4f, 2.4f, 1}, {1, 1, 1, 1});
    quad.texture = engine::TextureRef::FromTexture(picture);
    list.meshes.push_back(quad);
    UiItem ui = Quad({1200, 300, 400, 400}, {1, 1, 1, 1});
    ui.texture = quad.texture;
    list.ui.push_back(ui);
    Draw();
    struct Corner {
        glm::ivec2 scene;
        glm::ivec2 ui;
        Rgba color;
    };
    // The quad spans about x 38..76, y 35..73; the UI quad pixels (120, 30)-(160, 70).
    const Corner corners[] = {{{44, 41}, {125, 35}, {255, 0, 0, 255}},
                              {{70, 41}, {155, 35}, {0, 255, 0, 255}},
                              {{44, 67}, {125, 65}, {0, 0, 255, 255}},
                              {{70, 67}, {155, 65}, {255, 255, 255, 255}}};
    for (const Corner& c : corners) {
        EXPECT_TRUE(Near(At(c.scene.x, c.scene.y), c.color)) << "scene " << c.scene.x << "," << c.scene.y;
        EXPECT_TRUE(Near(At(c.ui.x, c.ui.y), c.color)) << "ui " << c.ui.x << "," << c.ui.y;
    }
}

// A video frame swapped into its texture shows at the next draw, with or without mipmaps, and the
// GPU copy is the same one.
TEST_F(GlRendererTest, SwappedPixelsAreUploadedAgain) {
    for (bool mipmapped : {false, true}) {
        SCOPED_TRACE(mipmapped);
        auto frame =
            std::make_shared<engine::Texture>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255});
        frame->SetMipmapped(mipmapped);
        auto draw = [&] {
            list.ui = {Quad({1200, 300, 400, 400}, {1, 1, 1, 1})};
            list.ui[0].texture = engine::TextureRef::FromTexture(frame);
            Draw();
        };
        draw();
        EXPECT_TRUE(Near(At(140, 50), {255, 0, 0, 255}));
        std::vector<uint8_t> next{0, 0, 255, 255, 0, 0, 255, 255};
        ASSERT_TRUE(frame->SwapPixels(next));
        EXPECT_EQ(next[0], 255) << "the old frame comes back for reuse";
        draw();
        EXPECT_TRUE(Near(At(140, 50), {0, 0, 255, 255}));
        std::vector<uint8_t> wrongSize(4, 0);
        EXPECT_FALSE(frame->SwapPixels(wrongSize));
        EXPECT_EQ(frame->Revision(), 1u);
        EXPECT_EQ(renderer->CachedTextureCount(), 1u);
        frame.reset();
        list.ui.clear();
        Draw();
    }
}

TEST_F(GlRendererTest, EncodedPicturesLetTheirPixelsGoOnceUploadedAndStillDraw) {
    const auto png = test::EncodePng(1, 1, {0, 0, 255, 255});
    auto picture = std::make_shared<engine::Texture>(
        std::move(*engine::DecodeImage(png, engine::ImageCheck::Header).Image));
    const auto draw = [&] {
        list.ui = {Quad({1200, 300, 400, 400}, {1, 1, 1, 1})};
        list.ui[0].texture = engine::TextureRef::FromTexture(picture);
        Draw();
    };
    draw();
    EXPECT_TRUE(Near(At(140, 50), {0, 0, 255, 255}));
    // Drawn again from the GPU copy, and by a renderer that never had it, from the kept bytes.
    draw();
    EXPECT_TRUE(Near(At(140, 50), {0, 0, 255, 255}));
    CloseOffscreen();
    ASSERT_NO_FATAL_FAILURE(OpenOffscreen(kSize));
    draw();
    EXPECT_TRUE(Near(At(140, 50), {0, 0, 255, 255}));

    // A body that turns out damaged draws as an untextured quad.
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    picture = std::make_shared<engine::Texture>(
        std::move(*engine::DecodeImage(truncated, engine::ImageCheck::Header).Image));
    draw();
    EXPECT_TRUE(Near(At(140, 50), {255, 255, 255, 255}));
}

TEST_F(GlRendererTest, GpuCopiesGoWhenTheirOwnersGo) {
    auto picture = std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>{0, 255, 0, 255});
    auto mesh = std::make_shared<engine::MeshData>();
    mesh->positions = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->indices = {0, 1, 2};
    MeshItem triangle = Mesh(Primitive::Custom, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    triangle.mesh = mesh;
    triangle.texture = engine::TextureRef::FromTexture(picture);
    list.meshes.push_back(triangle);
    Draw();
    EXPECT_TRUE(Near(At(96, 60), {0, 255, 0, 255}));
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);
    EXPECT_EQ(renderer->CachedMeshCount(), 1u);

    list.meshes.clear();
    triangle = {};
    picture.reset();
    mesh.reset();
    Draw();
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
    EXPECT_EQ(renderer->CachedMeshCount(), 0u);
}

TEST_F(GlRendererTest, BrokenInputsAreSkippedNotDrawn) {
    auto bad = std::make_shared<engine::MeshData>();
    bad->positions = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
    bad->indices = {0, 1, 7};
    MeshItem item = Mesh(Primitive::Custom, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
    item.mesh = bad;
    list.meshes.push_back(item);
    list.meshes.push_back(Mesh(Primitive::Custom, {0, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}));  // no mesh at all
    // A texture whose pixels are fewer than its size claims is empty and draws untextured.
    auto shortPicture = std::make_shared<engine::Texture>(4, 4, std::vector<uint8_t>{1, 2, 3});
    UiItem ui = Quad({0, 0, 100, 100}, {0, 0, 1, 1});
    ui.texture = engine::TextureRef::FromTexture(shortPicture);
    list.ui.push_back(ui);
    Draw();
    EXPECT_TRUE(Near(At(96, 54), kClear));
    EXPECT_TRUE(Near(At(5, 5), {0, 0, 255, 255}));
}

TEST_F(GlRendererTest, PngOfTheFrameDecodesToTheSamePicture) {
    list.ui.push_back(Quad({0, 0, 960, 1080}, {1, 0, 0, 1}));
    Draw();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hall-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    const auto file = dir / "shots" / "frame.png";
    ASSERT_EQ(engine::WritePng(file, frame), std::nullopt);
    const auto bytes = engine::ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    const auto decoded = engine::DecodeImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(decoded.Image) << decoded.Error;
    EXPECT_EQ(decoded.Image->Width(), kSize.x);
    EXPECT_EQ(decoded.Image->Height(), kSize.y);
    EXPECT_TRUE(std::equal(decoded.Image->Pixels().begin(), decoded.Image->Pixels().end(),
                           frame.Pixels().begin(), frame.Pixels().end()));
    EXPECT_TRUE(Near(At(10, 10), {255, 0, 0, 255}));
    std::filesystem::remove_all(dir);

    EXPECT_NE(engine::WritePng(dir / "empty.png", engine::Texture(0, 0, {})), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(RenderContextTest, PbufferFallbackDrawsToo) {
    // Without a display server the default EGL display is Mesa's surfaceless one when asked for.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    engine::RenderContextOptions options;
    options.size = {32, 16};
    options.pbufferOnly = true;
    std::string error;
    auto context = engine::RenderContext::Create(engine::RenderMode::Offscreen, options, &error);
    ASSERT_TRUE(context) << error;
    EXPECT_NE(context->Description().find("pbuffer"), std::string::npos) << context->Description();
    context->BeginFrame();
    auto renderer = engine::GlRenderer::Create(&error);
    ASSERT_TRUE(renderer) << error;
    DrawList list;
    list.camera.clearColor = {0, 1, 0, 1};
    renderer->Draw(list, context->DrawableSize());
    auto frame = context->ReadPixels();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 32);
    EXPECT_EQ(frame->PixelAt(0, 0)[1], 255);
}

TEST(RenderContextTest, ModeNoneHasSizesButNoPixels) {
    auto context = engine::RenderContext::Create(engine::RenderMode::None, {});
    ASSERT_TRUE(context);
    EXPECT_FALSE(context->HasGl());
    EXPECT_EQ(context->DrawableSize(), glm::ivec2(1280, 720));
    EXPECT_FALSE(context->ReadPixels().has_value());

    std::string error;
    engine::RenderContextOptions zero;
    zero.size = {0, 10};
    EXPECT_FALSE(engine::RenderContext::Create(engine::RenderMode::Offscreen, zero, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
