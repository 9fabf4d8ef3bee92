#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "app/JsonLineWriter.h"
#include "bridge/NativateCall.h"
#include "engine/base/BaseService.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Routine.h"
#include "engine/data/DataTableManager.h"
#include "engine/events/EventBus.h"
#include "engine/fsm/ProcedureManager.h"
#include "engine/host/HostInbox.h"
#include "engine/input/Keyboard.h"
#include "engine/resource/CurlDownloader.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "engine/settings/Settings.h"
#include "state/UserInfoCompoent.h"

namespace hall::app {

class AutomationChannel;

// Owns every service and long-lived component of one run, wires them into the frame loop and
// the registry, and runs the loop until something asks it to quit.
class Application {
public:
    explicit Application(CommandLine options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs frames until quit; returns the process exit code.
    int Run();

private:
    void CreateHost();
    void RegisterProcedures();
    void HookFrame();
    void AddAutomation();

    CommandLine m_options;
    JsonLineWriter m_writer;
    engine::FrameLoop m_loop;
    engine::EventBus m_events;
    engine::ProcedureManager m_procedures;
    engine::RoutineRunner m_routines;
    engine::Settings m_settings;
    engine::BaseService m_base;
    engine::CurlDownloader m_downloader;
    std::unique_ptr<engine::ResourceUpdateManager> m_resourceUpdate;
    std::unique_ptr<engine::DataTableManager> m_dataTables;
    engine::HostInbox m_inbox;
    engine::Keyboard m_keyboard;
    std::unique_ptr<engine::HostTransport> m_host;
    std::unique_ptr<AutomationChannel> m_automation;
    std::unique_ptr<NativateCall> m_nativateCall;
    UserInfoCompoent m_userInfo;
};

}  // namespace hall::app
