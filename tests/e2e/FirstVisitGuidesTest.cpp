// A first-visit guide shows on the first visit only: dismissed once, a second start of the app
// with the same data folder does not show it again, and nothing of it stands in the way.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::BackendProcess;
using hall::testing::HallProcess;
using hall::testing::TempDir;
using Json = nlohmann::json;

const fs::path kBuiltContent = fs::path(HALL_BUILD_DIR) / "content";

// Every guide seen but the shop's.
void OnlyTheShopGuideDue(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    Json settings = Json::object();
    for (const char* key : {"ZOpen", "OneOpen", "TwoOpen", "ThreeOpen", "CreateName"}) {
        settings[key] = {{"bool", false}};
    }
    std::ofstream(dataDir / "settings.json") << settings.dump();
}

std::optional<Json> Poll(HallProcess& hall, const std::string& what,
                         const std::function<bool(const Json&)>& done, Json extra = Json::object(),
                         double seconds = 20) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        auto reply = hall.Query(what, extra);
        if (reply && done(*reply)) {
            return reply;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

bool Active(HallProcess& hall, const std::string& path) {
    auto node = hall.Query("node", {{"path", path}});
    return node && node->value("activeInHierarchy", false);
}

// Starts the app, picks a tablet and goes to worship: the shop is open and its cabinets are filled.
std::unique_ptr<HallProcess> OpenTheShop(const BackendProcess& backend, const fs::path& dataDir) {
    auto hall = std::make_unique<HallProcess>(kBuiltContent, dataDir);
    hall->SignIn(backend.Url(), hall::testing::DemoTokenMessage());
    EXPECT_TRUE(hall->WaitForProcedure("ProcedureMain"));
    auto altar = Poll(*hall, "entities", [](const Json& e) {
        for (const auto& entity : e["entities"]) {
            if (entity["group"] == "PWBase" && entity["active"].get<bool>()) {
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(altar);
    for (int attempt = 0; altar && attempt < 5; ++attempt) {
        for (const auto& entity : (*altar)["entities"]) {
            if (entity["group"] == "PWBase") {
                hall->Send({{"cmd", "tap_entity"}, {"id", entity["id"]}});
                break;
            }
        }
        if (Poll(
                *hall, "state", [](const Json& s) { return !s["selection"].empty(); }, Json::object(), 2)) {
            break;
        }
    }
    hall->Send({{"cmd", "tap"}, {"path", "UIMain/btn_toWorship"}});
    EXPECT_TRUE(Poll(*hall, "state", [](const Json& s) { return s["IsGetGoods"].get<bool>(); }));
    return hall;
}

TEST(FirstVisitGuides, TheShopGuideDismissedOnceStaysAwayOnTheNextStart) {
    TempDir dir("first-visit");
    BackendProcess backend(kBuiltContent, dir.path);
    ASSERT_TRUE(backend.Started());
    const fs::path data = dir.path / "data";
    OnlyTheShopGuideDue(data);
    {
        auto hall = OpenTheShop(backend, data);
        ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                         {{"path", "UIBuy/MaskGuideF"}}))
            << "the first visit shows the shop's guide";
        // A finger taps the guide's picture.
        hall->Send({{"cmd", "tap"}, {"path", "UIBuy/MaskGuideF/guide1"}});
        EXPECT_TRUE(Poll(*hall, "node", [](const Json& n) { return !n.value("activeInHierarchy", true); },
                         {{"path", "UIBuy/MaskGuideF"}}));
        hall->Send({{"cmd", "quit"}});
        hall->Process().Wait(std::chrono::seconds(10));
    }
    auto hall = OpenTheShop(backend, data);
    // The shop has opened and put back what it owns: the guide would be up by now.
    EXPECT_FALSE(Active(*hall, "UIBuy/MaskGuideF")) << "the guide does not come back";
}

}  // namespace
