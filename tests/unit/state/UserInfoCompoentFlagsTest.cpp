/*
 * Checks that the guide flags of UserInfoCompoent live in the settings store. The fixture
 * registers a store over a temporary file, together with the user object, in GameEntry before each
 * test. Reading a fresh flag yields true and adds the entry in memory only, while setting one
 * writes the file, which a second store over the same path confirms.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameEntry.h"
#include "engine/settings/Settings.h"
#include "state/UserInfoCompoent.h"

namespace {

struct LocalFlags : ::testing::Test {
    // The process id keeps test programs running side by side off each other's file. It must stay
    // declared before settings, which is constructed from it.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hall-flags-" + std::to_string(::getpid()) + ".json");
    engine::Settings settings{file};
    hall::UserInfoCompoent user;
    void SetUp() override {
        std::filesystem::remove(file);
        hall::GameEntry::ResetForTests();
        hall::GameEntry::PlatformServices services;
        services.Setting = &settings;
        hall::GameEntry::CustomComponents components;
        components.UserInfo = &user;
        hall::GameEntry::Fill(services, components);
    }
    void TearDown() override {
        hall::GameEntry::ResetForTests();
        std::filesystem::remove(file);
    }
};

TEST_F(LocalFlags, FreshFlagsReadTrueAndAreWrittenWithoutSaving) {
    using hall::LocalKey;
    for (auto key :
         {LocalKey::ZOpen, LocalKey::MusicOpen, LocalKey::OneOpen, LocalKey::TwoOpen, LocalKey::ThreeOpen,
          LocalKey::FourOpen, LocalKey::FiveOpen, LocalKey::SixOpen, LocalKey::CreateName}) {
        EXPECT_TRUE(user.GetLocalGuideValue(key)) << hall::LocalKeyName(key);
        EXPECT_TRUE(settings.HasSetting(hall::LocalKeyName(key)));
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading a flag does not save the store";
}

TEST_F(LocalFlags, SettingAFlagSavesAtOnceUnderItsExactName) {
    user.SetLocalGuideValue(hall::LocalKey::MusicOpen, false);
    engine::Settings reread(file);
    ASSERT_TRUE(reread.Load());
    // The fallback is true, so false can only come from the saved entry.
    EXPECT_FALSE(reread.GetBool("MusicOpen", true));
    EXPECT_FALSE(user.GetLocalGuideValue(hall::LocalKey::MusicOpen));
    EXPECT_EQ(hall::LocalKeyName(hall::LocalKey::CreateName), "CreateName");
}

}  // namespace
