#pragma once

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "ImageFixtures.h"
#include "core/AssetUtility.h"
#include "core/Const.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Prefab.h"
#include "hall/CameraEvents.h"
#include "integration/LoopbackHomeFixture.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"
#include "ui/ImageSource.h"
#include "ui/XUIForm.h"

namespace hall::testing {

// The bag and the activities screen from the shipped layouts against a loopback backend whose
// answers the test sets by path; pictures of a given size are served under /pictures/.
class AccountScreensFixture : public LoopbackHomeFixture {
protected:
    AccountScreensFixture() {
        m_camera = engine::EventSubscription(
            bus, CameraAcionEventArgs::EventID(), [this](const void*, const engine::GameEventArgs& e) {
                camera.push_back(static_cast<const CameraAcionEventArgs&>(e).CanAction);
            });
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
    // Frames until every request sent so far has been answered and its callbacks have run.
    void Settle() {
        Until([this] { return client.InFlight() == 0; });
        Frames(4);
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

    // CanAction of every camera event fired, in order.
    std::vector<bool> camera;

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    engine::EventSubscription m_camera;
};

}  // namespace hall::testing
