// The version check and the resource files from the pack, and the paths that must not be served.
#include <unistd.h>

#include "ServerHarness.h"

namespace hall::server::test {
namespace {

class VersionTest : public ServerTest {};

// The empty last argument is the token: the version check and the resource files answer without a
// login.
TEST_P(VersionTest, VersionComesFromThePackWithTheDownloadPrefix) {
    auto info =
        Ok<VersionInfo>(Get("/game/version/latest?platform=Android&gameVersion=0.4&internalVersion=2", ""));
    EXPECT_EQ(info.latestGameVersion, "0.4");
    EXPECT_EQ(info.internalResourceVersion, 3);
    EXPECT_EQ(info.versionListLength, 120);
    // A negative value, so the number must pass through as signed.
    EXPECT_EQ(info.versionListHashCode, -5);
    EXPECT_EQ(info.versionListCompressedHashCode, 77);
    EXPECT_EQ(info.platform, "Android");
    // The {1} and {0} are literal text in the answer, not filled in by the server.
    EXPECT_EQ(info.updatePrefixUri, BaseUrl() + "/game/resources/{1}/{0}");
    // The platform is taken from the query, and one with a path in it must be refused.
    EXPECT_FALSE(Decode<VersionInfo>(Get("/game/version/latest?platform=../x", "")).success);
}

TEST_P(VersionTest, ResourceFilesAreServedOnlyInsideTheirFolder) {
    auto file = Get("/game/resources/Android/0_4_3/GameFrameworkVersion.dat", "");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "version list bytes");
    // Subfolders below the version folder are allowed.
    auto nested = Get("/game/resources/Android/0_4_3/sub/a.dat", "");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->body, "inner");
    // Climbing out with plain dots and with percent-encoded ones, a file above the platform
    // folders, a missing file and an absolute path. All get the same 404.
    for (const char* path :
         {"/game/resources/Android/0_4_3/../../../secret.txt", "/game/resources/version.json",
          "/game/resources/Android/0_4_3/%2e%2e/%2e%2e/%2e%2e/secret.txt",
          "/game/resources/Android/0_4_3/missing.dat", "/game/resources//etc/passwd"}) {
        auto refused = Get(path, "");
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
        EXPECT_EQ(refused->body.find("secret"), std::string::npos) << path;
    }
}

// Runs its own server instead of the fixture's, because the content folder here must hold no pack.
TEST(VersionWithoutPackTest, AnswersTheClientVersionAndNothingToUpdate) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("hall-server-nopack-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ServerOptions options;
    options.dbPath = (dir / "db").string();
    options.contentDir = dir;
    HallServer server(options);
    ASSERT_TRUE(server.Start());
    httplib::Client client(server.BaseUrl());
    auto answer = client.Get("/game/version/latest?platform=Android&gameVersion=0.4&internalVersion=2");
    ASSERT_TRUE(answer);
    auto info = DealJson<VersionInfoRoot>(answer->body);
    ASSERT_TRUE(info);
    // With no pack, the version in the answer is the gameVersion from the request.
    EXPECT_EQ(info->result.latestGameVersion, "0.4");
    EXPECT_EQ(info->result.internalResourceVersion, 0);
    EXPECT_EQ(info->result.versionListLength, 0);
    // The database lies in this folder, so the server is stopped before the folder is removed.
    server.Stop();
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Stores, VersionTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
