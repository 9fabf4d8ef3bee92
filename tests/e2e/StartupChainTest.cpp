/*
 * Starts the app against a local backend and follows its resource update: the question before
 * using mobile data, a start with nothing to fetch, the repair of a damaged file and the refusal
 * of files that fail their check. In the first test the runs share one data folder and must keep
 * their order, as each finds what the one before left on disk. Progress calls to the host tell
 * whether resources were fetched, and the installed files tell what came of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;
using hall::testing::InstalledResources;
using hall::testing::TempDir;
using hall::testing::ThinContent;

// Counts the progress calls whose second argument mentions the number of resources. Other progress
// texts add nothing, so zero means that no resource download was reported.
size_t ResourceReports(const HallProcess& hall) {
    size_t n = 0;
    for (const auto& call : hall.HostCalls("SetProgressFromUlvar")) {
        n += call["args"][1].get<std::string>().find("资源数量") != std::string::npos ? 1 : 0;
    }
    return n;
}

// Each run lives in its own block, so its process object is gone before the next run or the test
// itself touches the data folder.
TEST(StartupChain, DownloadsOnMobileDataOnlyAfterTheUserAgreesAndAnUpToDateStartFindsNothing) {
    TempDir dir("startup-chain");
    BackendProcess backend(hall::testing::BuiltContent(), dir.path);
    ASSERT_TRUE(backend.Started());
    fs::path content = ThinContent(dir.path);
    fs::path data = dir.path / "data";
    {
        HallProcess hall(content, data, {"--mobile-data"});
        hall.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
        auto ask = hall.WaitForHostCall("NetworkFlowTipFromUlvar");
        ASSERT_TRUE(ask) << hall.Process().Errors();
        EXPECT_EQ((*ask)["args"][1], "当前为非WiFi环境,\n是否使用流量进行下载更新");
        EXPECT_TRUE(hall.WaitForProcedure("ProcedureUpdateResources"));
        // This has to come before the agreement is sent, while the app waits in the update
        // procedure; afterwards files are expected to appear.
        EXPECT_TRUE(InstalledResources(data).empty()) << "nothing is downloaded before the user agrees";
        hall.Send({{"msg", "StartUpdateResources"}, {"arg", ""}});
        EXPECT_TRUE(hall.WaitForProcedure("ProcedureMain")) << hall.Process().Errors();
        EXPECT_GT(ResourceReports(hall), 0u);
        EXPECT_FALSE(InstalledResources(data).empty());
        hall.Send({{"cmd", "quit"}});
        EXPECT_EQ(hall.Process().Wait(), 0);
    }
    {
        HallProcess again(content, data);
        again.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
        EXPECT_TRUE(again.WaitForProcedure("ProcedureMain"));
        EXPECT_EQ(ResourceReports(again), 0u) << "a second start finds nothing to update";
        EXPECT_TRUE(again.HostCalls("NetworkFlowTipFromUlvar").empty());
    }
    // A resource damaged on disk is found and fetched again.
    auto installed = InstalledResources(data);
    ASSERT_FALSE(installed.empty());
    fs::path damaged = data / "resources" / "Content" / installed.front();
    // The bytes are kept so that the repaired file can be compared in full, not just found to
    // exist.
    std::string original;
    {
        std::ifstream in(damaged, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The unnamed stream closes at the end of the statement, so the seven bytes are on disk before
    // the third start looks at the file.
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "damaged";
    {
        HallProcess third(content, data);
        third.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
        EXPECT_TRUE(third.WaitForProcedure("ProcedureMain"));
        EXPECT_GT(ResourceReports(third), 0u);
    }
    std::ifstream in(damaged, std::ios::binary);
    std::string repaired(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(repaired, original);
}

TEST(StartupChain, AServerWithAWrongResourceLeavesStartupInTheUpdateWithNothingCorruptInstalled) {
    TempDir dir("startup-bad-hash");
    fs::path served = dir.path / "served";
    // The damage goes into a copy, which leaves the built content intact for other tests.
    fs::copy(hall::testing::BuiltContent(), served, fs::copy_options::recursive);
    // Damage every packed resource file but the version list: each download then fails its check.
    size_t damaged = 0;
    for (const auto& entry : fs::recursive_directory_iterator(served / "resources")) {
        if (entry.is_regular_file() && entry.path().filename() != "GameResourceVersion.json" &&
            entry.path().filename() != "version.json") {
            // Appending eight bytes changes a file's length and its content, while the untouched
            // version list still describes the original.
            std::ofstream(entry.path(), std::ios::binary | std::ios::app) << "tampered";
            ++damaged;
        }
    }
    // Without a damaged file the download would succeed and the test would say nothing about
    // failed checks.
    ASSERT_GT(damaged, 0u);
    BackendProcess backend(served, dir.path);
    ASSERT_TRUE(backend.Started());
    fs::path data = dir.path / "data";
    HallProcess hall(ThinContent(dir.path), data);
    hall.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
    EXPECT_TRUE(hall.WaitForProcedure("ProcedureUpdateResources"));
    // Give the retries time to run out; start-up must stay where it is.
    hall.Send({{"cmd", "wait"}, {"seconds", 3}});
    EXPECT_TRUE(hall.WaitForProcedure("ProcedureUpdateResources"));
    EXPECT_TRUE(InstalledResources(data).empty()) << "no corrupt resource is installed";
}

}  // namespace
