#pragma once

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "HomeFixture.h"
#include "ImageFixtures.h"
#include "core/AssetUtility.h"
#include "core/Const.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Prefab.h"
#include "hall/CameraEvents.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"
#include "ui/ImageSource.h"
#include "ui/XUIForm.h"

namespace hall::testing {

// Stands in for a screen the account screens open but do not own.
class FormStandIn : public XUIForm {};

// The bag and the activities screen from the shipped layouts against a loopback backend whose
// answers the test sets by path; pictures of a given size are served under /pictures/.
class AccountScreensFixture : public HomeFixture {
protected:
    AccountScreensFixture() {
        Const::URL_BASE = server.Url("");
        loop.Add(engine::FramePhase::Network, [this](const engine::FrameTime&) { client.Poll(); });
        registry.Register<FormStandIn>("FormStandIn");
        m_camera = engine::EventSubscription(
            bus, CameraAcionEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& e) {
                camera.push_back(static_cast<const CameraAcionEventArgs&>(e).CanAction);
            });
    }
    ~AccountScreensFixture() override { Const::URL_BASE.clear(); }

    static std::string Envelope(const nlohmann::json& result, bool success = true,
                                const std::string& message = "") {
        return nlohmann::json{
            {"success", success}, {"message", message}, {"code", success ? 200 : 400}, {"result", result}}
            .dump();
    }
    // Answers path with the envelope of what `answer` holds when the request arrives.
    void Answer(const std::string& path, nlohmann::json result, bool success = true,
                std::string message = "") {
        {
            std::lock_guard lock(m_mutex);
            m_answers[path] = Envelope(result, success, message);
        }
        server.On(path, [this, path](const ::test::SeenRequest&) {
            std::lock_guard lock(m_mutex);
            return ::test::Reply{200, m_answers[path]};
        });
    }
    // A plain picture of width x height at /pictures/<name>; its URL.
    std::string Picture(const std::string& name, int width, int height) {
        const std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
        const auto png = ::test::EncodePng(width, height, rgba);
        server.On("/pictures/" + name, ::test::Reply{200, std::string(png.begin(), png.end()), "image/png"});
        return server.Url("/pictures/" + name);
    }
    size_t Seen(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server.Seen()) {
            n += r.Path == path ? 1 : 0;
        }
        return n;
    }
    // Frames until the condition holds: network answers take real time.
    bool Until(const std::function<bool()>& done) {
        return ::test::PumpUntil(done, [this] { Frames(1); });
    }
    // Frames until every request sent so far has been answered and its callbacks have run.
    void Settle() {
        Until([this] { return client.InFlight() == 0; });
        Frames(4);
    }
    // A form that stands in for another screen: its layout has nothing but the stand-in.
    void StandIn(int id, const std::string& asset, const std::string& group) {
        Row(id, asset, group);
        Layout(
            "Assets/GameMain/Perfabs/UI/" + asset + ".prefab",
            R"({"name":")" + asset +
                R"(","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"FormStandIn"}]})");
    }
    // The root of a row template, built as the screens build it.
    std::unique_ptr<engine::Node> Template(const std::string& name) {
        std::string error;
        auto asset = std::dynamic_pointer_cast<engine::PrefabAsset>(
            assets.LoadNow(AssetUtility::GetUIGridFormAsset(name), &error));
        EXPECT_TRUE(asset) << name << error;
        if (!asset) {
            return nullptr;
        }
        auto build = engine::Prefab::Build(asset->Tree(), name, registry);
        EXPECT_TRUE(build) << build.error;
        return std::move(build.root);
    }
    // Every picture the layout under root names loads.
    void PicturesLoad(engine::Node& root) {
        for (const ImageSource* source : root.GetComponentsInChildren<ImageSource>(true)) {
            std::string error;
            EXPECT_NE(ImageSource::ToSprite(assets.LoadNow(source->Key(), &error)), nullptr)
                << source->Key() << error;
        }
    }
    static bool Hidden(const engine::Node* node) { return node && !node->ActiveSelf(); }
    static bool Hidden(const engine::Component* c) { return c && !c->GetNode().ActiveSelf(); }
    static bool Active(const engine::Node* node) { return node && node->ActiveInHierarchy(); }
    static bool Active(const engine::Component* c) { return c && c->GetNode().ActiveInHierarchy(); }

    ::test::LoopbackServer server;
    // CanAction of every camera event fired, in order.
    std::vector<bool> camera;

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    engine::EventSubscription m_camera;
};

}  // namespace hall::testing
