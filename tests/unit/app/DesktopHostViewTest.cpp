#include "OffscreenDrawing.h"
#include "app/DesktopHostView.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Keyboard.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneDrawCollector.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/text/Font.h"

namespace hall::app {
namespace {

// The overlay in a scene drawn offscreen the way the app draws it, at a quarter of the reference size.
class DesktopHostViewDrawTest : public ::testing::Test, public engine::testing::OffscreenDrawing {
protected:
    static constexpr glm::ivec2 kSize{480, 270};

    void SetUp() override {
        services.Input = &events;
        events.SetScreenSize(glm::vec2(kSize));
        events.AddScene(scene);
        scene.CreateRoot("Main Camera").AddComponent<engine::Camera>().backgroundColor = {0, 0, 0, 1};
        ASSERT_NO_FATAL_FAILURE(OpenOffscreen(kSize));
        renderer->canvasScaler.referenceSize = glm::vec2(kSize);
    }
    void TearDown() override { CloseOffscreen(); }

    // Updates the overlay by `seconds`, lays out and draws a frame.
    void Frame(float seconds) {
        view.Update(seconds);
        scene.Update({});
        collector.Collect({&scene}, glm::vec2(kSize), list);
        context->BeginFrame();
        renderer->Draw(list, context->DrawableSize());
        auto read = context->ReadPixels();
        ASSERT_TRUE(read);
        frame = std::move(*read);
    }
    // Bright pixels (a label's white glyphs) in [x0, x1) x [y0, y1).
    int Ink(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto p = frame.PixelAt(x, y);
                count += (p[0] + p[1] + p[2]) > 3 * 128 ? 1 : 0;
            }
        }
        return count;
    }
    // The rows of the newest toast (200 to 296 reference units above the bottom edge), top-down.
    int ToastInk() const { return Ink(40, kSize.y - 74, 440, kSize.y - 50); }

    engine::SceneServices services;
    engine::EventSystem events;
    engine::Scene scene{"Game", &services};
    engine::Keyboard keyboard;
    DesktopHostView view{{scene, keyboard, nullptr,
                          engine::Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc").font}};
    engine::SceneDrawCollector collector;
    engine::DrawList list;
    engine::Texture frame{0, 0, {}};
};

TEST_F(DesktopHostViewDrawTest, AToastsTextIsDrawnWhileItShowsAndGoneAfter) {
    Frame(0);
    EXPECT_EQ(ToastInk(), 0);
    view.ShowToast("网络连接失败，请稍后再试");
    Frame(1.0f);
    EXPECT_GT(ToastInk(), 40);
    Frame(2.0f);
    scene.EndOfFrame();
    Frame(0);
    EXPECT_EQ(ToastInk(), 0);
}

}  // namespace
}  // namespace hall::app
