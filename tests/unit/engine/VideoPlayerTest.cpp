#include "engine/video/VideoPlayer.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "support/Deadline.h"
#include "unit/engine/ClipFixtures.h"

namespace engine {
namespace {

using testing::ClipServer;
using testing::GreyRampClip;
using testing::GreyRampIndex;

constexpr int kFrames = 30;  // 1.2 s at 25 frames a second

// A headless scene: a node with a placeholder RawImage and the player, frames run by hand.
class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        services.Http = &http;
        node = &scene.CreateRoot("imgBigShow");
        raw = &node->AddComponent<RawImage>();
        raw->SetTexture(placeholder);
        player = &node->AddComponent<VideoPlayer>();
        server.Put("clip.mp4", GreyRampClip("mp4", "mpeg4", kFrames));
        player->SetOnFailed([this](const std::string& error) { failures.push_back(error); });
    }

    // One frame of dt seconds: the network, then the components.
    void Frame(float dt) {
        http.Poll();
        FrameTime time;
        time.deltaTime = time.unscaledDeltaTime = dt;
        now += dt;
        time.time = time.unscaledTime = now;
        scene.Update(time);
    }
    // Frames of dt while `more` holds, giving the worker a moment between them; false when the
    // worker (slow on a loaded machine) has not got there within 20 s of real time (stretched by the
    // tests' time scale).
    template <class More>
    bool RunWhile(float dt, More more) {
        const auto deadline = hall::testing::DeadlineIn(std::chrono::seconds(20));
        while (more()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }
    bool RunUntil(VideoState state, float dt) {
        return RunWhile(dt, [&] { return player->State() != state; });
    }
    int ShownIndex() const {
        const auto texture = player->FrameTexture();
        return texture ? GreyRampIndex(texture->PixelAt(texture->Width() / 2, texture->Height() / 2)[0]) : -1;
    }

    ClipServer server;
    HttpClient http;
    SceneServices services;
    Scene scene{"video", &services};
    Node* node;
    RawImage* raw;
    VideoPlayer* player;
    std::shared_ptr<const Texture> placeholder =
        std::make_shared<Texture>(2, 2, std::vector<uint8_t>(16, 200));
    std::vector<std::string> failures;
    double now = 0;
};

// Half-frame steps: every frame is shown once, in order, the position follows the clock and the
// RawImage shows the frames at the asked size.
TEST_F(VideoPlayerTest, PlaysEveryFrameToTheEnd) {
    player->SetTargetSize(160, 90);
    player->Open(server.Url("clip.mp4"));
    EXPECT_EQ(player->State(), VideoState::Loading);
    EXPECT_EQ(raw->Texture(), placeholder);
    ASSERT_TRUE(RunUntil(VideoState::Playing, 0.02f));
    EXPECT_EQ(player->FramesPresented(), 1);
    EXPECT_EQ(ShownIndex(), 0);
    EXPECT_EQ(raw->Texture(), player->FrameTexture());
    EXPECT_EQ(raw->Texture()->Width(), 160);
    EXPECT_EQ(raw->Texture()->Height(), 90);
    EXPECT_NEAR(player->DurationSeconds(), 1.2, 0.05);

    int lastShown = 0;
    bool inOrder = true;
    bool inStep = true;
    EXPECT_TRUE(RunWhile(0.02f, [&] {
        const int shown = ShownIndex();
        inOrder = inOrder && (shown == lastShown || shown == lastShown + 1);
        lastShown = shown;
        // The position never runs more than a frame ahead of the frame shown.
        inStep = inStep && player->PositionSeconds() <= (shown + 1) * 0.04 + 1e-6;
        return player->State() == VideoState::Playing;
    }));
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(inStep);
    EXPECT_EQ(player->State(), VideoState::Ended);
    EXPECT_EQ(player->FramesPresented(), kFrames);
    EXPECT_EQ(lastShown, kFrames - 1);
    EXPECT_NEAR(player->PositionSeconds(), 1.2, 1e-3);
    EXPECT_TRUE(failures.empty());
    Frame(0.5f);
    EXPECT_EQ(player->State(), VideoState::Ended);
}

// Looping: the position comes back to the start and frames keep coming.
TEST_F(VideoPlayerTest, LoopsBackToTheFirstFrame) {
    player->SetLoop(true);
    player->Open(server.Url("clip.mp4"));
    ASSERT_TRUE(RunUntil(VideoState::Playing, 0.02f));
    double maxPosition = 0;
    EXPECT_TRUE(RunWhile(0.02f, [&] {
        maxPosition = std::max(maxPosition, player->PositionSeconds());
        return player->FramesPresented() < 2 * kFrames + 5;
    }));
    EXPECT_EQ(player->State(), VideoState::Playing);
    EXPECT_GE(player->FramesPresented(), 2 * kFrames + 5);
    EXPECT_LE(maxPosition, 1.2 + 1e-6);
    EXPECT_LT(player->PositionSeconds(), 0.6);
    EXPECT_LE(ShownIndex(), 15);
}

// A hidden player holds its position and frame; shown again, it goes on from there.
TEST_F(VideoPlayerTest, PausesWhileHidden) {
    player->Open(server.Url("clip.mp4"));
    ASSERT_TRUE(RunUntil(VideoState::Playing, 0.02f));
    ASSERT_TRUE(RunWhile(0.02f, [&] { return player->FramesPresented() < 5; }));
    node->SetActive(false);
    const double held = player->PositionSeconds();
    const int shown = player->FramesPresented();
    for (int i = 0; i < 50; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(player->PositionSeconds(), held);
    EXPECT_EQ(player->FramesPresented(), shown);
    node->SetActive(true);
    ASSERT_TRUE(RunUntil(VideoState::Ended, 0.02f));
    EXPECT_EQ(player->FramesPresented(), kFrames);
}

// A missing, damaged or cut clip fails once through the callback; the placeholder stays.
TEST_F(VideoPlayerTest, FailedLoadsKeepThePlaceholder) {
    const std::string clip = GreyRampClip("mp4", "mpeg4", kFrames);
    server.Put("cut.mp4", clip.substr(0, clip.size() / 2));
    server.Put("text.mp4", std::string(4000, 't'));
    for (const char* name : {"missing.mp4", "cut.mp4", "text.mp4"}) {
        SCOPED_TRACE(name);
        failures.clear();
        player->Open(server.Url(name));
        ASSERT_TRUE(RunUntil(VideoState::Failed, 0.02f));
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_FALSE(player->LastError().empty());
        EXPECT_EQ(raw->Texture(), placeholder);
        EXPECT_EQ(player->FramesPresented(), 0);
        Frame(0.02f);
        EXPECT_EQ(failures.size(), 1u);
    }
}

// Stop and a new Open drop the clip at once, mid-download or mid-play; a late answer changes nothing.
TEST_F(VideoPlayerTest, StopAndReopenDropTheOldClip) {
    player->Open(server.Url("clip.mp4"));
    player->Stop();
    EXPECT_EQ(player->State(), VideoState::Idle);
    for (int i = 0; i < 50; ++i) {
        Frame(0.02f);
    }
    EXPECT_EQ(player->State(), VideoState::Idle);
    EXPECT_EQ(raw->Texture(), placeholder);

    player->Open(server.Url("clip.mp4"));
    ASSERT_TRUE(RunUntil(VideoState::Playing, 0.02f));
    Frame(0.2f);
    // The screen puts its placeholder back and plays a clip of the same size again.
    raw->SetTexture(placeholder);
    player->Open(server.Url("clip.mp4"));
    EXPECT_EQ(player->FrameTexture(), nullptr);
    ASSERT_TRUE(RunUntil(VideoState::Playing, 0.02f));
    EXPECT_NE(raw->Texture(), placeholder);
    EXPECT_EQ(raw->Texture(), player->FrameTexture());
    EXPECT_EQ(ShownIndex(), 0);
    player->Open(server.Url("missing.mp4"));
    EXPECT_EQ(player->FramesPresented(), 0);
    EXPECT_EQ(player->PositionSeconds(), 0);
    ASSERT_TRUE(RunUntil(VideoState::Failed, 0.02f));
    EXPECT_EQ(failures.size(), 1u);
}

// Without a network service the player reports a failure at the next frame, not inside Open.
TEST(VideoPlayerAloneTest, NoHttpClientFailsOnTheNextFrame) {
    SceneServices services;
    Scene scene{"video", &services};
    auto& player = scene.CreateRoot("v").AddComponent<VideoPlayer>();
    int failures = 0;
    player.SetOnFailed([&](const std::string&) { ++failures; });
    player.Open("http://127.0.0.1:9/clip.mp4");
    EXPECT_EQ(failures, 0);
    scene.Update(FrameTime{0.02f, 0.02f, 0.02, 0.02, 0.02, 1});
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(player.State(), VideoState::Failed);
}

}  // namespace
}  // namespace engine
