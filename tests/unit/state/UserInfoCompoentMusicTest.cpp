#include <gtest/gtest.h>

#include "core/GameEntry.h"
#include "engine/base/FrameLoop.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/sound/SoundPlayer.h"
#include "state/UserInfoCompoent.h"

namespace {

TEST(BackgroundMusic, PlayTwiceStartsOnceAndStopEndsIt) {
    engine::FrameLoop loop;
    engine::AssetDatabase assets;
    assets.AddRoot(std::filesystem::path(HALL_SOURCE_DIR) / "content");
    assets.Attach(loop);
    engine::SoundPlayer sound;  // silent: no device is opened in tests
    hall::UserInfoCompoent user;
    hall::GameEntry::ResetForTests();
    hall::GameEntry::PlatformServices services;
    services.Resource = &assets;
    services.Sound = &sound;
    hall::GameEntry::CustomComponents components;
    components.UserInfo = &user;
    hall::GameEntry::Fill(services, components);

    user.PlayBg();
    int first = user.bgMusicInd;
    user.PlayBg();
    EXPECT_EQ(user.bgMusicInd, first);
    loop.Advance(3, 0.02f);  // the clip arrives and takes over under a new id
    EXPECT_TRUE(user.isPlayBg);
    EXPECT_TRUE(sound.IsPlaying(user.bgMusicInd));
    EXPECT_EQ(sound.PlayingCount(), 1u);
    user.StopBg();
    EXPECT_FALSE(user.isPlayBg);
    EXPECT_EQ(sound.PlayingCount(), 0u);

    // Stopped before the clip arrived: it does not start on its own.
    user.PlayBg();
    user.StopBg();
    loop.Advance(3, 0.02f);
    EXPECT_EQ(sound.PlayingCount(), 0u);
    hall::GameEntry::ResetForTests();
}

}  // namespace
