#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resource/ResourceCodec.h"
#include "engine/resource/VersionList.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;
using hall::testing::TempDir;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The app killed at several points of a resource update, each time started again on the same data
// folder: it must reach the hall with every installed file whole and as its lists say.
TEST(ResourceUpdateKill, KilledDuringTheUpdateItStartsAgainWithEveryFileMatchingTheList) {
    TempDir dir("resource-kill");
    BackendProcess backend(hall::testing::BuiltContent(), dir.path);
    ASSERT_TRUE(backend.Started());
    const fs::path content = hall::testing::ThinContent(dir.path);
    const fs::path data = dir.path / "data";
    // Kill after the first, second, ... progress report of the downloads.
    for (size_t reports = 1; reports <= 4; ++reports) {
        SCOPED_TRACE("killed after report " + std::to_string(reports));
        HallProcess hall(content, data);
        hall.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
        for (size_t seen = 0; seen < reports; ++seen) {
            if (!hall.WaitForHostCall("SetProgressFromUlvar", 10)) {
                break;  // the update already finished on an earlier run
            }
        }
        hall.Process().Kill();
    }
    HallProcess last(content, data);
    last.SignIn(backend.Url(), hall::testing::DemoTokenMessage());
    ASSERT_TRUE(last.WaitForProcedure("ProcedureMain")) << last.Process().Errors();

    const auto wanted = engine::VersionList::Load(data / "resources" / "GameResourceVersion.json");
    const auto installed = engine::VersionList::Load(data / "resources" / "GameResourceList.json");
    ASSERT_TRUE(wanted && installed);
    ASSERT_FALSE(wanted->Resources.empty());
    for (const auto& resource : wanted->Resources) {
        SCOPED_TRACE(resource.Name);
        const auto* record = installed->Find(resource.Name);
        ASSERT_NE(record, nullptr) << "not recorded as installed";
        EXPECT_EQ(record->Length, resource.Length);
        EXPECT_EQ(record->HashCode, resource.HashCode);
        const std::string bytes = ReadFile(data / "resources" / "Content" / resource.Name);
        EXPECT_EQ(static_cast<int64_t>(bytes.size()), resource.Length);
        EXPECT_EQ(engine::ResourceHash(bytes), resource.HashCode);
    }
    // No half-written leftovers beside the installed files.
    for (const auto& file : hall::testing::InstalledResources(data)) {
        EXPECT_NE(wanted->Find(file.generic_string()), nullptr) << file;
    }
}

}  // namespace
