#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/JsonLineWriter.h"
#include "backend/XWebRequest.h"
#include "bridge/NativateCall.h"
#include "core/BuiltinDataComponent.h"
#include "engine/base/BaseService.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Routine.h"
#include "engine/data/DataTableManager.h"
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/forms/UIFormManager.h"
#include "engine/fsm/ProcedureManager.h"
#include "engine/host/HostInbox.h"
#include "engine/input/Keyboard.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequestService.h"
#include "engine/render/RenderQuality.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/resource/CurlDownloader.h"
#include "engine/resource/ResourceUpdateManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/settings/Settings.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "state/UserInfoCompoent.h"

namespace hall::server {
class HallServer;
}

namespace hall::app {

class AutomationChannel;
class DebugWindow;
class DesktopHostView;
struct AutomationUi;
struct AutomationHall;
class InputRouting;
enum class PointerPhase;
class Presentation;

// Owns every service and long-lived component of one run, wires them into the frame loop and
// the registry, and runs the loop until something asks it to quit.
class Application {
public:
    // With host set, calls go to it (an app that embeds the hall); otherwise --host decides.
    explicit Application(CommandLine options, std::unique_ptr<engine::HostTransport> host = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs frames, paced to 60 a second, until quit; returns the process exit code.
    int Run();
    // Runs one frame (the first one starts the hall); false once the hall has finished.
    bool Step();
    // Asks the hall to finish after the current frame; any thread may ask.
    void Stop() { m_stopAsked = true; }
    // Queues a host message for the next frame; any thread may post.
    void PostHostMessage(std::string name, std::optional<std::string> argument) {
        m_inbox.Post(std::move(name), std::move(argument));
    }

private:
    void Begin();
    void Finish();
    void StartEmbeddedBackend();
    void CreateHost();
    void CreateDesktopHost();
#ifdef __ANDROID__
    std::unique_ptr<engine::HostTransport> CreateActivityHost();
#endif
    void CreateServices();
    void FillRegistry();
    void RegisterProcedures();
    void HookFrame();
    void AddAutomation();
    void CreateInputAndVideo();
    // One touch event into the one pointer state, which feeds the UI, the hall camera and picking.
    void DeliverPointer(PointerPhase phase, int id, glm::vec2 position);

    CommandLine m_options;
    std::atomic<bool> m_stopAsked{false};
    bool m_begun = false;
    bool m_finished = false;
    JsonLineWriter m_writer;
    engine::FrameLoop m_loop;
    engine::EventBus m_events;
    engine::ProcedureManager m_procedures;
    engine::RoutineRunner m_routines;
    engine::Settings m_settings;
    engine::BaseService m_base;
    engine::HostInbox m_inbox;
    engine::Keyboard m_keyboard;
    engine::SoundPlayer m_sound;
    engine::CurlDownloader m_downloader;
    engine::HttpClient m_http;
    engine::TweenManager m_tweens;
    engine::LayoutRebuilder m_layout;
    engine::EventSystem m_input;
    std::unique_ptr<server::HallServer> m_server;
    std::unique_ptr<engine::ResourceUpdateManager> m_resourceUpdate;
    std::unique_ptr<engine::AssetDatabase> m_assets;
    std::unique_ptr<engine::DataTableManager> m_dataTables;
    std::unique_ptr<engine::WebRequestService> m_webRequests;
    engine::QualitySteps m_quality;
    engine::SceneServices m_sceneServices;
    std::unique_ptr<engine::Scene> m_scene;
    std::unique_ptr<engine::SceneLoader> m_sceneLoader;
    std::unique_ptr<engine::EntityManager> m_entities;
    engine::EventSubscription m_sceneLoaded;
    engine::Node* m_uiRoot = nullptr;
    std::unique_ptr<engine::UIFormManager> m_ui;
    std::unique_ptr<DebugWindow> m_debugWindow;
    std::unique_ptr<InputRouting> m_inputRouting;
    std::unique_ptr<Presentation> m_presentation;
    std::unique_ptr<DesktopHostView> m_desktopView;
    std::unique_ptr<engine::HostTransport> m_host;
    std::unique_ptr<AutomationChannel> m_automation;
    std::unique_ptr<AutomationUi> m_automationUi;
    std::unique_ptr<AutomationHall> m_automationHall;
    std::unique_ptr<NativateCall> m_nativateCall;
    std::unique_ptr<XWebRequest> m_xWebRequest;
    BuiltinDataComponent m_builtinData;
    UserInfoCompoent m_userInfo;
};

}  // namespace hall::app
