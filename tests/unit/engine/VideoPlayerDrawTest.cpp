// A playing clip as the window shows it: the scene collected and drawn offscreen, frame by frame.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "OffscreenDrawing.h"
#include "engine/net/HttpClient.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneDrawCollector.h"
#include "engine/video/VideoPlayer.h"
#include "support/Deadline.h"
#include "unit/engine/ClipFixtures.h"
#include "unit/engine/UiFixture.h"

namespace engine {
namespace {

using testing::ClipServer;
using testing::GreyRampClip;
using testing::GreyRampIndex;

// Joins a UI scene to an offscreen GL target, so that a test can compare what the player reports
// with the pixels that end up on screen. FramesUntil moves the clip forward; DrawnLevel only looks
// at it.
class VideoPlayerDrawTest : public testing::UiFixture, public testing::OffscreenDrawing {
protected:
    static constexpr glm::ivec2 kSize{192, 108};

    void SetUp() override {
        services.Http = &http;
        events.SetScreenSize(glm::vec2(kSize));
        canvasNode->GetComponent<CanvasScaler>()->Apply(glm::vec2(kSize));
        // A fatal assertion inside a helper ends just the helper; the wrapper makes SetUp stop
        // too, before the next line uses the renderer.
        ASSERT_NO_FATAL_FAILURE(OpenOffscreen(kSize));
        renderer->canvasScaler.referenceSize = glm::vec2(kSize);
        server.Put("clip.mp4", GreyRampClip("mp4", "mpeg4", 30));
    }
    void TearDown() override { CloseOffscreen(); }
    // The grey level drawn in the middle of the screen.
    int DrawnLevel() {
        // The scene isn't updated here, so the clip stands still while it is drawn and read back,
        // and the level can be compared with the player's current count.
        collector.Collect({&scene}, glm::vec2(kSize), list);
        context->BeginFrame();
        renderer->Draw(list, context->DrawableSize());
        auto read = context->ReadPixels();
        EXPECT_TRUE(read);
        // A failed read has already failed the test through EXPECT_TRUE; -1 lies outside the range
        // of a byte.
        return read ? read->PixelAt(96, 54)[0] : -1;
    }
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = hall::testing::DeadlineIn(std::chrono::seconds(20));
        // The condition is tested before each frame, so one that already holds runs no frame, and
        // the loop stops at the first frame that meets it.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            http.Poll();
            FrameTime time;
            // Clip time moves by fixed steps, whatever the machine's speed; the 20 s limit above
            // counts real time.
            time.deltaTime = time.unscaledDeltaTime = 0.02f;
            scene.Update(time);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    ClipServer server;
    HttpClient http;
    SceneDrawCollector collector;
    DrawList list;
};

// The placeholder shows until the first frame, then each new frame replaces the last on screen.
TEST_F(VideoPlayerDrawTest, TheScreenShowsTheFrameDue) {
    Node& view = Rect(*canvasNode, "imgBigShow", {0, 0}, {1920, 1080});
    auto& raw = view.AddComponent<RawImage>();
    raw.SetTexture(std::make_shared<Texture>(1, 1, std::vector<uint8_t>{250, 250, 250, 255}));
    auto& player = view.AddComponent<VideoPlayer>();
    player.SetTargetSize(96, 54);
    player.Open(server.Url("clip.mp4"));
    EXPECT_NEAR(DrawnLevel(), 250, 3);
    ASSERT_TRUE(FramesUntil([&] { return player.State() == VideoState::Playing; }));
    EXPECT_EQ(GreyRampIndex(static_cast<uint8_t>(DrawnLevel())), 0);
    ASSERT_TRUE(FramesUntil([&] { return player.FramesPresented() >= 12; }));
    // The count starts at 1 and the ramp index at 0: after 12 frames, index 11 is on screen.
    EXPECT_EQ(GreyRampIndex(static_cast<uint8_t>(DrawnLevel())), player.FramesPresented() - 1);
    ASSERT_TRUE(FramesUntil([&] { return player.State() == VideoState::Ended; }));
    EXPECT_EQ(GreyRampIndex(static_cast<uint8_t>(DrawnLevel())), 29);
    // Four draws have shown the placeholder and three different clip frames by now, yet one cached
    // texture remains.
    EXPECT_EQ(renderer->CachedTextureCount(), 1u) << "one GPU copy, uploaded again for each frame";
}

}  // namespace
}  // namespace engine
