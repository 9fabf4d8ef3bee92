/*
 * Builds the surroundings of the start-up procedures inside the test process and registers them in
 * the global GameEntry, so only one fixture may live at a time. Frames steps the loop, whose
 * callbacks update the resources, the event bus and the current procedure. Calls made through the
 * bridge end up in host.calls, where CallsOf counts them, while downloads are accepted but never
 * progress.
 */
#pragma once

#include <filesystem>
#include <string>

#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "engine/base/BaseService.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Routine.h"
#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"
#include "engine/net/WebRequestService.h"
#include "engine/resource/IDownloader.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "engine/settings/Settings.h"
#include "state/UserInfoCompoent.h"
#include "support/RecordingHost.h"

namespace hall::testing {

// A downloader whose transfers never finish: start-up tests drive the resource events themselves.
class IdleDownloader final : public engine::IDownloader {
public:
    DownloadId Start(const engine::DownloadRequest&, ProgressCallback, CompletionCallback) override {
        // Ids count up from 1 and both callbacks are dropped, so neither progress nor completion
        // is ever reported.
        return ++m_next;
    }
    void Cancel(DownloadId) override {}
    void Poll() override {}

private:
    DownloadId m_next = 0;
};

// The registry filled with real services and a recording host, run by a stepped frame loop.
struct StartupFixture {
    // The order of the members matters: resources takes dir, downloader and events, webRequests
    // takes events, and bridge takes host and events. Each must be built before its user and, in
    // reverse, destroyed after it.
    std::filesystem::path dir;
    engine::FrameLoop loop;
    engine::EventBus events;
    engine::ProcedureManager procedures;
    engine::RoutineRunner routines;
    engine::Settings settings;
    engine::BaseService base;
    IdleDownloader downloader;
    engine::ResourceUpdateManager resources;
    engine::WebRequestService webRequests{events};
    RecordingHost host;
    NativateCall bridge{host, events};
    UserInfoCompoent user;

    explicit StartupFixture(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("hall-startup-" + name + "-" + std::to_string(::getpid()))),
          resources(engine::ResourceMode::Updatable, engine::ResourceAreas{dir / "content", dir / "data"},
                    downloader, events) {
        // GameEntry is global, so entries left by an earlier test are cleared before this
        // fixture's pointers go in.
        GameEntry::ResetForTests();
        GameEntry::PlatformServices services;
        services.Base = &base;
        services.Loop = &loop;
        services.Event = &events;
        services.Procedure = &procedures;
        services.Routines = &routines;
        services.Setting = &settings;
        services.ResourceUpdate = &resources;
        services.WebRequest = &webRequests;
        GameEntry::CustomComponents components;
        components.NativateCall = &bridge;
        components.UserInfo = &user;
        GameEntry::Fill(services, components);
        // Only resources, events and procedures get a callback here. The fixture adds none for
        // webRequests or routines, so a test that relies on them being stepped has to see to it.
        loop.Add(engine::FramePhase::Network, [this](const engine::FrameTime&) { resources.Update(); });
        loop.Add(engine::FramePhase::Events, [this](const engine::FrameTime&) { events.Update(); });
        loop.Add(engine::FramePhase::Update,
                 [this](const engine::FrameTime& time) { procedures.Update(time); });
    }
    ~StartupFixture() {
        // Procedures shut down while the registry is still filled, so one that is leaving can
        // reach its services. The registry is emptied next, before the members it points to are
        // destroyed.
        procedures.Shutdown();
        GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    // At the default step of 0.02 seconds, Frames(50) plays one second without waiting for real
    // time.
    void Frames(int count, float dt = 0.02f) { loop.Advance(count, dt); }
    // Counts exact name matches since the fixture was built, as nothing here clears host.calls.
    size_t CallsOf(const std::string& method) const {
        size_t n = 0;
        for (const auto& call : host.calls) {
            n += call.method == method ? 1 : 0;
        }
        return n;
    }
};

}  // namespace hall::testing
