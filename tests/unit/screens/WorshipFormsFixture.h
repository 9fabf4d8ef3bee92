/*
 * Sets up the offering screens with a recorded host and keeps purchases from being sent. Two paths
 * stay apart. Requests the screens send themselves go through the real HTTP client and are
 * refused, and each refusal is expected to show as a CallTocast on the host. Purchases made
 * through the purchase member go to RecordingEnv, which files the request, its callback and any
 * toast in the fixture's vectors. Open uses the first path to tell when a screen has settled.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FormsFixture.h"
#include "OfferingFixtures.h"
#include "backend/XWebRequest.h"
#include "bridge/NativateCall.h"
#include "core/Const.h"
#include "core/UIExtension.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/Settings.h"
#include "screens/worship/OfferingHall.h"
#include "screens/worship/OfferingPurchase.h"
#include "screens/worship/WorshipComponents.h"
#include "state/UserInfoCompoent.h"
#include "support/Deadline.h"
#include "support/RecordingHost.h"

namespace hall::testing {

// A hall whose places of some items are all taken; it remembers what it was asked to place.
class FakeHall : public OfferingHall {
public:
    std::optional<glm::vec3> FreePlace(const DRItem& item) override {
        // Only the key matters: fullTypes[3] = false still makes type 3 full.
        if (fullTypes.count(item.Type)) {
            return std::nullopt;
        }
        return glm::vec3(1.5f, 2, 42);
    }
    void Place(PlacementKind kind, int32_t id, const glm::vec3&, int32_t, bool) override {
        placed.push_back({kind, id});
    }
    void LeaveWorship() override { ++leftWorship; }
    int leftWorship = 0;
    std::map<int, bool> fullTypes;
    std::vector<std::pair<PlacementKind, int32_t>> placed;
};

// The offering screens from the shipped layouts, with the visit state, a recorded host, the item
// table of the fixtures, and purchases recorded instead of sent.
class WorshipFormsFixture : public FormsFixture {
protected:
    WorshipFormsFixture() {
        RegisterWorshipComponents(registry);
        // Requests the screens send themselves (wallet, gift list, leaving) are refused at once.
        Const::URL_BASE = "http://127.0.0.1:1";
        // Answers of the HTTP client are delivered while frames run, so a test that waits without
        // Frames does not see a refusal.
        loop.Add(engine::FramePhase::Network, [this](const engine::FrameTime&) { http.Poll(); });
        assets.AddRoot(std::filesystem::path(HALL_SOURCE_DIR) / "content");
        ui.AddUIGroup("Main", 0);
        ui.AddUIGroup("Tip", 2);
        Row(105, "UIBuy", "Main");
        Row(106, "UIFirePuja", "Main");
        Row(202, "Popup", "Tip", true);
        auto* items = tables.CreateDataTable<DRItem>("Item");
        EXPECT_FALSE(items->ParseText(test::ItemTableText(test::ShopItems())).has_value());
        GameEntry::PlatformServices services = FormServices();
        services.Setting = &settings;
        GameEntry::CustomComponents components;
        components.UserInfo = &user;
        components.NativateCall = &bridge;
        components.XWebRequest = &web;
        Refill(services, components);
        user.groupResult.groupTabletId = "77";
        user.SetLocalGuideValue(LocalKey::FiveOpen, false);
    }
    // URL_BASE is shared by the whole program, so later tests need the old value back.
    ~WorshipFormsFixture() override { Const::URL_BASE = savedBase; }
    OfferingPurchase::Env RecordingEnv() {
        OfferingPurchase::Env env;
        // These lambdas reach sent, pending and toasts through this when they are called. The
        // purchase member is built before those vectors, so nothing may call them while the
        // fixture is still being constructed.
        env.send = [this](const ApiRequest& r, CallBack<bool, std::string> done) {
            sent.push_back(r);
            pending.push_back(std::move(done));
        };
        env.hall = [this] { return &hall; };
        env.toast = [this](std::string text) { toasts.push_back(std::move(text)); };
        env.refreshWallet = [] {};
        return env;
    }
    template <class T>
    T* Open(UIFormId id, size_t requests) {
        // requests is how many calls the screen makes on opening, each expected to end in one
        // toast. With 1 toast so far and 2 requests, the wait lasts until the host has 3. Too low
        // a number lets a late refusal land in the test's own steps.
        const size_t toasts = HostCalls("CallTocast") + requests;
        UIExtension::OpenUIForm(ui, id);
        Frames(3);
        // The requests the screen sent itself have been refused.
        EXPECT_TRUE(PumpUntil([&] { return HostCalls("CallTocast") >= toasts; }));
        return UIExtension::GetUIForm<T>(ui, id);
    }
    // Frames until done holds, for at most two seconds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = hall::testing::DeadlineIn(std::chrono::seconds(2));
        while (!done()) {
            // The condition is tested before the clock, so a result that is already there counts
            // even after the deadline.
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
        return true;
    }
    size_t HostCalls(const std::string& method) const {
        size_t n = 0;
        for (const auto& call : host.calls) {
            n += call.method == method;
        }
        return n;
    }

    // Read before the constructor body overwrites URL_BASE, because member initialisers run first.
    std::string savedBase = Const::URL_BASE;
    engine::Settings settings;
    engine::HttpClient http;
    XWebRequest web{http};
    RecordingHost host;
    NativateCall bridge{host, bus};
    UserInfoCompoent user;
    FakeHall hall;
    OfferingPurchase purchase{user, RecordingEnv()};
    std::vector<ApiRequest> sent;
    std::vector<CallBack<bool, std::string>> pending;
    std::vector<std::string> toasts;
};

}  // namespace hall::testing
