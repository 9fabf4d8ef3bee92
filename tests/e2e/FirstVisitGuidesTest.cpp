// A first-visit guide shows on the first visit only: dismissed once, a second start of the app
// with the same data folder does not show it again, and nothing of it stands in the way.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;
using hall::testing::Poll;
using hall::testing::Tap;
using hall::testing::TempDir;
using Json = nlohmann::json;

// Every guide seen but the shop's.
void OnlyTheShopGuideDue(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    Json settings = Json::object();
    for (const char* key : {"ZOpen", "OneOpen", "TwoOpen", "ThreeOpen", "CreateName"}) {
        settings[key] = {{"bool", false}};
    }
    std::ofstream(dataDir / "settings.json") << settings.dump();
}

bool Active(HallProcess& hall, const std::string& path) {
    auto node = hall.Query("node", {{"path", path}});
    return node && node->value("activeInHierarchy", false);
}

// Starts the app, closes the start's advertisement, picks a tablet and goes to worship: the shop is
// open and its cabinets are filled.
std::unique_ptr<HallProcess> OpenTheShop(const BackendProcess& backend, const fs::path& dataDir) {
    auto hall = std::make_unique<HallProcess>(hall::testing::BuiltContent(), dataDir);
    hall->SignIn(backend.Url(), hall::testing::DemoTokenMessage());
    EXPECT_TRUE(hall->WaitForProcedure("ProcedureMain"));
    EXPECT_TRUE(hall::testing::CloseTheAdvertisement(*hall));
    EXPECT_TRUE(hall::testing::EnterTheShop(*hall));
    return hall;
}

TEST(FirstVisitGuides, TheShopGuideDismissedOnceStaysAwayOnTheNextStart) {
    TempDir dir("first-visit");
    BackendProcess backend(hall::testing::BuiltContent(), dir.path);
    ASSERT_TRUE(backend.Started());
    const fs::path data = dir.path / "data";
    OnlyTheShopGuideDue(data);
    {
        auto hall = OpenTheShop(backend, data);
        ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                         {{"path", "UIBuy/MaskGuideF"}}))
            << "the first visit shows the shop's guide";
        // A finger taps the guide's picture.
        ASSERT_TRUE(Tap(*hall, "UIBuy/MaskGuideF/guide1"));
        EXPECT_TRUE(Poll(*hall, "node", [](const Json& n) { return !n.value("activeInHierarchy", true); },
                         {{"path", "UIBuy/MaskGuideF"}}));
        auto settings = hall->Query("settings");
        ASSERT_TRUE(settings);
        EXPECT_EQ((*settings)["values"]["FiveOpen"], false) << "the guide is recorded as seen";
        EXPECT_EQ((*settings)["values"]["ZOpen"], false) << "the guides seen before stay seen";
        hall->Send({{"cmd", "quit"}});
        hall->Process().Wait(std::chrono::seconds(10));
    }
    auto hall = OpenTheShop(backend, data);
    // The shop has opened and put back what it owns: the guide would be up by now.
    EXPECT_FALSE(Active(*hall, "UIBuy/MaskGuideF")) << "the guide does not come back";
}

}  // namespace
