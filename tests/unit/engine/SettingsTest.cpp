/*
 * Checks the settings store through real files: typed values survive a save and a reload, damaged
 * files fall back to an empty store, and a missing file counts as a fresh start. Every test works
 * in its own temporary folder, which is removed before and after it. The atomic write that other
 * tests use to plant bad content is also tested alone, on a target it cannot replace.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("hall-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files here, which would upset the tests for
        // missing files and for entry counts.
        std::filesystem::remove_all(dir);
        // The "nested" folder is not created here, so a save has to make the parent folders
        // itself.
        file = dir / "nested" / "settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path file;
};

TEST_F(SettingsTest, ValuesSurviveASaveAndReloadWithTheirTypes) {
    engine::Settings settings(file);
    settings.SetBool("music", false);
    settings.SetInt("count", -3);
    settings.SetFloat("volume", 0.25f);
    settings.SetString("name", "澜思阁");
    ASSERT_TRUE(settings.Save());

    engine::Settings again(file);
    ASSERT_TRUE(again.Load());
    // The fallback is the opposite of the stored value, so false can only come from the file.
    EXPECT_FALSE(again.GetBool("music", true));
    EXPECT_EQ(again.GetInt("count"), -3);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
    EXPECT_EQ(again.GetString("name"), "澜思阁");
    EXPECT_TRUE(again.GetBool("absent", true)) << "an absent key gives the fallback";
    EXPECT_EQ(again.GetInt("music", 7), 7) << "a value of another type gives the fallback";
}

TEST_F(SettingsTest, SaveLeavesNoTemporaryFileBehind) {
    engine::Settings settings(file);
    settings.SetBool("a", true);
    ASSERT_TRUE(settings.Save());
    // The second save replaces an existing file, which the first did not have to do.
    ASSERT_TRUE(settings.Save());
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, DamagedFileIsLoggedAndGivesDefaults) {
    // Among these are an object that breaks off, an array at the top level and a number where a
    // bool is declared. The last kind is valid JSON, so the loader must check types as well as
    // syntax.
    const char* damaged[] = {"{\"music\": {\"bool\": tr", "[1,2]", "{\"music\": {\"bool\": 3}}", ""};
    for (const char* text : damaged) {
        // The function returns an optional error, so no value means success.
        ASSERT_FALSE(engine::WriteFileAtomically(file, text).has_value());
        engine::ScopedLogCapture log;
        engine::Settings settings(file);
        EXPECT_FALSE(settings.Load()) << text;
        EXPECT_TRUE(log.Contains("damaged")) << text;
        EXPECT_EQ(settings.Count(), 0u) << text;
        // After a failed load the store can still be used, and saving replaces the damaged file
        // with one that loads.
        settings.SetBool("music", true);
        EXPECT_TRUE(settings.Save());
        engine::Settings reread(file);
        EXPECT_TRUE(reread.Load());
        EXPECT_TRUE(reread.GetBool("music"));
    }
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStoreNotAnError) {
    engine::Settings settings(file);
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.Count(), 0u);
}

TEST_F(SettingsTest, FailedAtomicWriteReportsAnErrorAndLeavesNoTemporaryFile) {
    // A non-empty folder in the way of the rename makes the last step fail.
    std::filesystem::path blocked = dir / "blocked";
    std::filesystem::create_directories(blocked / "child");
    auto error = engine::WriteFileAtomically(blocked, "new");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("rename"), std::string::npos) << *error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"blocked"});
}

}  // namespace
