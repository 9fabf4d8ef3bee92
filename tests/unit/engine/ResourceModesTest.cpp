/*
 * Checks the resource modes without any network traffic: their names, the folders each one reads
 * content from, and the start-up of Package mode, which reads the shipped list. That last test
 * runs one manager per state of the list file and pumps Update by hand to see when the completion
 * arrives.
 */
#include "engine/resource/ResourceModes.h"

#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "engine/resource/CurlDownloader.h"
#include "engine/resource/ResourceUpdateManager.h"

namespace engine {
namespace {

TEST(ResourceModesTest, NamesParseBothWaysAndUnknownOnesAreRefused) {
    for (auto mode : {ResourceMode::Editor, ResourceMode::Package, ResourceMode::Updatable}) {
        EXPECT_EQ(ParseResourceMode(ResourceModeName(mode)), mode);
    }
    // Names are matched with their case, so the capital letter alone makes this one unknown.
    EXPECT_FALSE(ParseResourceMode("Updatable"));
    EXPECT_FALSE(ParseResourceMode(""));
}

TEST(ResourceModesTest, DownloadsShadowShippedFilesOnlyWhenUpdatable) {
    const ResourceAreas areas{"/app/content", "/data/resources"};
    using Roots = std::vector<std::filesystem::path>;
    // The order of the roots matters here: the downloaded content stands ahead of the shipped
    // content.
    EXPECT_EQ(areas.ContentRoots(ResourceMode::Updatable),
              (Roots{"/data/resources/Content", "/app/content"}));
    EXPECT_EQ(areas.ContentRoots(ResourceMode::Package), Roots{"/app/content"});
    EXPECT_EQ(areas.ContentRoots(ResourceMode::Editor), Roots{"/app/content"});
}

TEST(ResourceModesTest, PackageInitialisationReadsTheShippedListAndCompletesOnALaterFrame) {
    restest::TempDir temp;
    const ResourceAreas areas{temp.Path() / "content", temp.Path() / "data"};
    EventBus bus;
    CurlDownloader downloader;
    struct Case {
        const char* what;
        std::optional<std::string> listFile;
        bool listKept;
    };
    VersionList shipped;
    shipped.InternalResourceVersion = 4;
    shipped.Put({"Assets/GameMain/Music/bg.mp3", 3, 1, 4, 2});
    const Case cases[] = {
        {"whole list", shipped.ToJson(), true},
        {"damaged list", std::string("{\"resources\":"), false},
        {"no list", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the list of the case before has to go, or "no list" would
        // find the damaged one.
        std::filesystem::remove(areas.ShippedListPath());
        if (c.listFile) {
            restest::WriteFile(areas.ShippedListPath(), *c.listFile);
        }
        ScopedLogCapture log;
        ResourceUpdateManager manager(ResourceMode::Package, areas, downloader, bus);
        int calls = 0;
        manager.InitResources([&] { ++calls; });
        // The completion must not run inside the request; it waits for an Update.
        EXPECT_EQ(calls, 0);
        manager.Update();
        // The second Update would expose a completion that comes twice.
        manager.Update();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(manager.ShippedList().has_value(), c.listKept);
        // Only a list that exists but cannot be read is reported as damaged. A missing one
        // completes without that message.
        EXPECT_EQ(log.Contains("damaged"), c.listFile && !c.listKept);
    }
}

}  // namespace
}  // namespace engine
