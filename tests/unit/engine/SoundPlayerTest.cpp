#include "engine/sound/SoundPlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundPlayer, SerialIdsStopTheirSoundAndAGroupHoldsOneSound) {
    engine::SoundPlayer player;  // never opened: silent, as on a machine without audio
    int first = player.PlaySound("BG", {}, true);
    int second = player.PlaySound("UI", {}, false);
    EXPECT_NE(first, second);
    EXPECT_TRUE(player.IsPlaying(first));
    int third = player.PlaySound("BG", {}, true);
    EXPECT_FALSE(player.IsPlaying(first)) << "a new sound in a group replaces the old";
    EXPECT_TRUE(player.IsPlaying(third));
    player.StopSound(third);
    EXPECT_FALSE(player.IsPlaying(third));
    EXPECT_TRUE(player.IsPlaying(second));
    player.StopSound(12345);  // an unknown id is ignored
    EXPECT_EQ(player.PlayingCount(), 1u);
}

TEST(SoundPlayer, UndecodableClipOnARealDeviceStillGetsAnId) {
    engine::SoundPlayer player;
    player.Open();  // may fail here; both paths must keep the bookkeeping
    std::vector<uint8_t> garbage = {1, 2, 3, 4, 5};
    int id = player.PlaySound("BG", garbage, true);
    EXPECT_TRUE(player.IsPlaying(id));
    player.StopSound(id);
    EXPECT_FALSE(player.IsPlaying(id));
}

}  // namespace
