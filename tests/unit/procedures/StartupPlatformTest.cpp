/*
 * Pins the folder name chosen for each platform value and the version folder built from a game
 * version plus a resource version.
 */
#include "procedures/StartupPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupPlatform, PlatformNamesAndVersionFolders) {
    using hall::RuntimePlatform;
    EXPECT_EQ(hall::GetPlatformPath(RuntimePlatform::Windows), "Android");
    EXPECT_EQ(hall::GetPlatformPath(RuntimePlatform::Linux), "Android");
    EXPECT_EQ(hall::GetPlatformPath(RuntimePlatform::Android), "Android");
    EXPECT_EQ(hall::GetPlatformPath(RuntimePlatform::MacOS), "MacOS");
    EXPECT_EQ(hall::GetPlatformPath(RuntimePlatform::IOS), "IOS");
    EXPECT_FALSE(hall::GetPlatformPath(RuntimePlatform::Other).has_value());
    // The dots turn into underscores and the resource version follows after one more: 1.2.3 with 7
    // gives 1_2_3_7.
    hall::VersionInfo info;
    info.latestGameVersion = "1.2.3";
    info.internalResourceVersion = 7;
    EXPECT_EQ(hall::GetVersion(info), "1_2_3_7");
}

}  // namespace
