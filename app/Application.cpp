#include "app/Application.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "app/AutomationChannel.h"
#include "app/DesktopHost.h"
#include "app/StdioHost.h"
#include "core/GameEntry.h"
#include "core/procedures/ProcedureLaunch.h"
#include "engine/base/Log.h"

namespace hall::app {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnSignal(int) {
    g_interrupted = 1;
}

// The demo family's token message of the reference backend: the desktop host's default.
const char* const kDemoTokenMessage = "demo-main-token,1,1,,false";

}  // namespace

Application::Application(CommandLine options) : m_options(std::move(options)) {
    if (m_options.dataDir.empty()) {
        m_options.dataDir = DefaultDataDir();
    }
    m_settings.SetFile(m_options.dataDir / "settings.json");
    m_settings.Load();
    m_base.EditorResourceMode = m_options.resourceMode == engine::ResourceMode::Editor;
    m_base.Reachability = m_options.mobileData ? engine::InternetReachability::ViaCarrierData
                                               : engine::InternetReachability::ViaLocalAreaNetwork;
    engine::ResourceAreas areas{m_options.content, m_options.dataDir / "resources"};
    m_resourceUpdate = std::make_unique<engine::ResourceUpdateManager>(m_options.resourceMode, areas,
                                                                       m_downloader, m_events);
    m_dataTables = std::make_unique<engine::DataTableManager>(
        m_events, engine::MakeFolderAssetLoader(m_options.content));

    CreateHost();
    m_nativateCall = std::make_unique<NativateCall>(*m_host, m_events);
    m_nativateCall->SetTokenReceiver([this](const std::string& message) { m_userInfo.SetToken(message); });

    GameEntry::PlatformServices services;
    services.Base = &m_base;
    services.DataTable = m_dataTables.get();
    services.ResourceUpdate = m_resourceUpdate.get();
    services.Loop = &m_loop;
    services.Event = &m_events;
    services.Procedure = &m_procedures;
    services.Routines = &m_routines;
    services.Setting = &m_settings;
    GameEntry::CustomComponents components;
    components.NativateCall = m_nativateCall.get();
    components.UserInfo = &m_userInfo;
    GameEntry::Fill(services, components);

    RegisterProcedures();
    HookFrame();
}

Application::~Application() {
    m_procedures.Shutdown();
    GameEntry::ResetForTests();
}

void Application::CreateHost() {
    switch (m_options.host) {
        case HostKind::Stdio:
            m_automation = std::make_unique<AutomationChannel>(m_writer);
            m_host = std::make_unique<StdioHost>(m_writer);
            AddAutomation();
            break;
        case HostKind::Desktop: {
            std::string token = m_options.token.empty() ? kDemoTokenMessage : m_options.token;
            auto desktop = std::make_unique<DesktopHost>(m_inbox, token, m_options.backend);
            desktop->SetOnBack([this] { m_loop.RequestQuit(); });
            m_host = std::move(desktop);
            break;
        }
        case HostKind::Jni:
            engine::Log::Warning("the jni host exists only on Android; running without a host");
            m_host = std::make_unique<engine::NullHostTransport>();
            break;
        case HostKind::None:
            m_host = std::make_unique<engine::NullHostTransport>();
            break;
    }
}

void Application::RegisterProcedures() {
    m_procedures.Add<ProcedureLaunch>();
}

void Application::HookFrame() {
    using engine::FramePhase;
    m_loop.Add(FramePhase::Input, [this](const engine::FrameTime& time) {
        m_keyboard.BeginFrame();
        if (m_automation) {
            m_automation->Process(time);
        }
    });
    m_loop.Add(FramePhase::Network, [this](const engine::FrameTime&) { m_resourceUpdate->Update(); });
    m_loop.Add(FramePhase::Host, [this](const engine::FrameTime&) {
        m_inbox.Deliver(
            [this](const engine::HostInbox::Message& message) { m_nativateCall->Receive(message); });
    });
    m_loop.Add(FramePhase::Events, [this](const engine::FrameTime&) { m_events.Update(); });
    m_loop.Add(FramePhase::Update, [this](const engine::FrameTime& time) {
        m_dataTables->Update();
        m_procedures.Update(time);
    });
    m_loop.Add(FramePhase::Routines, [this](const engine::FrameTime& time) { m_routines.Update(time); });
    m_loop.Add(FramePhase::EndOfFrame, [this](const engine::FrameTime&) { m_routines.EndOfFrame(); });
}

void Application::AddAutomation() {
    auto& channel = *m_automation;
    channel.SetOnEnd([this] { m_loop.RequestQuit(); });
    channel.AddCommand("msg", [this](const AutomationChannel::Json& cmd) -> std::optional<std::string> {
        std::optional<std::string> arg;
        if (auto it = cmd.find("arg"); it != cmd.end()) {
            if (!it->is_string()) {
                return "\"arg\" must be a text";
            }
            arg = it->get<std::string>();
        }
        m_inbox.Post(cmd["msg"].get<std::string>(), arg);
        return std::nullopt;
    });
    channel.AddCommand("quit", [this](const AutomationChannel::Json&) -> std::optional<std::string> {
        m_loop.RequestQuit();
        return std::nullopt;
    });
    channel.AddCommand("key", [this](const AutomationChannel::Json& cmd) -> std::optional<std::string> {
        auto key = cmd.find("key");
        auto phase = cmd.find("phase");
        if (key == cmd.end() || !key->is_string() || *key != "escape") {
            return "key needs \"key\": \"escape\"";
        }
        std::string p = phase != cmd.end() && phase->is_string() ? phase->get<std::string>() : "";
        if (p == "down") {
            m_keyboard.Press(engine::Keyboard::Key::Escape);
        } else if (p == "up") {
            m_keyboard.Release(engine::Keyboard::Key::Escape);
        } else {
            return "key needs \"phase\": \"down\" or \"up\"";
        }
        return std::nullopt;
    });
    channel.AddQuery("procedure", [this](const AutomationChannel::Json&, nlohmann::ordered_json& reply) {
        reply["name"] = m_procedures.CurrentName();
        return std::optional<std::string>();
    });
    channel.AddQuery("state", [this](const AutomationChannel::Json&, nlohmann::ordered_json& reply) {
        // Everything of the visit's identity but the access token.
        reply["canIn"] = m_userInfo.canIn;
        reply["GroupID"] = m_userInfo.GroupID;
        reply["StID"] = m_userInfo.StID;
        reply["ShareGroupTabletID"] = m_userInfo.ShareGroupTabletID;
        reply["ShareFlag"] = m_userInfo.ShareFlag;
        reply["shareEnter"] = m_userInfo.shareEnter;
        return std::optional<std::string>();
    });
}

int Application::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    m_nativateCall->Start();
    m_procedures.Start<ProcedureLaunch>();
    if (m_automation) {
        m_automation->StartReading();
        m_writer.Write({{"event", "ready"}});
    }
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    while (!m_loop.QuitRequested() && g_interrupted == 0) {
        m_loop.RunFrame();
        // Without a display's vsync we pace the loop ourselves.
        next += kFrame;
        auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else {
            next = now;
        }
    }
    m_procedures.Shutdown();
    if (m_automation) {
        m_writer.Write({{"event", "exit"}});
    }
    return 0;
}

}  // namespace hall::app
