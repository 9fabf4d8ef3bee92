/*
 * Builds one run of the hall, drives its frames and takes it down again. The constructor works in
 * dependency order: settings and backend first, then services, input and video, the host, and last
 * the registry, procedures and frame hooks, because later steps dereference what earlier ones
 * made. From then on work happens inside handlers hooked into phases of the frame loop, which
 * share the event bus, the host inbox and the asset database. Step starts the hall on its first
 * call, runs one frame and then looks for a reason to quit; Run repeats Step and sleeps between
 * frames.
 */
#include "app/Application.h"

#ifdef __ANDROID__
#include <SDL_system.h>

#include "engine/host/JniHostTransport.h"
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/AutomationChannel.h"
#include "app/AutomationHall.h"
#include "app/AutomationSettings.h"
#include "app/AutomationUi.h"
#include "app/Components.h"
#include "app/DebugWindow.h"
#include "app/DesktopHost.h"
#include "app/DesktopHostView.h"
#include "app/InputRouting.h"
#include "app/ModuleClips.h"
#include "app/Presentation.h"
#include "app/StdioHost.h"
#include "app/VideoOutput.h"
#include "backend/XWebRequestAgentHelper.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/net/NetworkWait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Font.h"
#include "procedures/ProcedureChangeScene.h"
#include "procedures/ProcedureCheckResources.h"
#include "procedures/ProcedureCheckVersion.h"
#include "procedures/ProcedureInitResources.h"
#include "procedures/ProcedureLaunch.h"
#include "procedures/ProcedureMain.h"
#include "procedures/ProcedurePreLoad.h"
#include "procedures/ProcedureUpdateResources.h"
#include "procedures/ProcedureUpdateVersion.h"
#include "procedures/ProcedureVerifyResources.h"
#include "server/HallServer.h"
#include "server/demo/DemoFamily.h"
#include "ui/XUIGroupHelper.h"

namespace hall::app {
namespace {

// Step polls this after each frame. The type is one that the language lets a signal handler write
// while normal code reads it.
volatile std::sig_atomic_t g_interrupted = 0;

// Does nothing but raise the flag, because very little may be called from inside a signal handler.
// The real shutdown happens in Step, on the loop's own thread.
void OnSignal(int) {
    g_interrupted = 1;
}

// The desktop host's default token message: the demo family's main user in its own hall.
std::string DemoTokenMessage() {
    // The fields are joined by commas: token, group id, user id, an empty field and "false". The
    // empty field must stay, since it keeps "false" in fifth place.
    const auto& user = server::kDemoUsers[0];
    return std::string(user.token) + "," + std::to_string(server::kDemoGroupId) + "," +
           std::to_string(user.userId) + ",,false";
}

}  // namespace

Application::Application(CommandLine options, std::unique_ptr<engine::HostTransport> host)
    : m_options(std::move(options)), m_host(std::move(host)) {
    // A transport given by the caller overrides the host option. CreateHost then leaves m_host
    // alone instead of replacing it.
    if (m_host) {
        m_options.host = HostKind::Embedded;
    }
    // Must be settled before anything else, because the settings file, the embedded backend's
    // database and the resources area all take their paths from dataDir.
    if (m_options.dataDir.empty()) {
        m_options.dataDir = DefaultDataDir();
    }
    m_settings.SetFile(m_options.dataDir / "settings.json");
    m_settings.Load();
    // Derived from the settings, so it has to follow Load. The scene services later point at this
    // member.
    m_quality = engine::StepsOf(engine::QualityFromSettings(m_settings));
    m_base.EditorResourceMode = m_options.resourceMode == engine::ResourceMode::Editor;
    m_base.Reachability = m_options.mobileData ? engine::InternetReachability::ViaCarrierData
                                               : engine::InternetReachability::ViaLocalAreaNetwork;
    // Runs before CreateHost because it fills in m_options.backend, which CreateDesktopHost copies
    // into the host's options. A backend named on the command line keeps the embedded one from
    // starting.
    if (m_options.host == HostKind::Desktop && m_options.backend.empty()) {
        StartEmbeddedBackend();
    }
    CreateServices();
    CreateInputAndVideo();
    CreateHost();
    // Binds to the transport by reference, so CreateHost must have set m_host by now, and m_host
    // must not be swapped afterwards.
    m_nativateCall = std::make_unique<NativateCall>(*m_host, m_events);
    m_nativateCall->SetTokenReceiver([this](const std::string& message) { m_userInfo.SetToken(message); });
    m_debugWindow =
        std::make_unique<DebugWindow>(*m_uiRoot, DebugWindow::Sources{m_loop, m_procedures, *m_ui});
    m_nativateCall->SetDebuggerSwitch([this](bool visible) { m_debugWindow->SetVisible(visible); });
    m_xWebRequest = std::make_unique<XWebRequest>(m_http);
    // Comes after every service and component has been created, because the registry receives the
    // plain pointers as they are at this moment.
    FillRegistry();
    RegisterProcedures();
    HookFrame();
}

// Starts a HallServer in this process and makes its address the backend for the rest of start-up.
// On failure the backend option stays empty and the hall still comes up, with the error only
// logged.
void Application::StartEmbeddedBackend() {
    server::ServerOptions options;
    options.dbPath = (m_options.dataDir / "backend" / "hall.db").string();
    options.contentDir = m_options.content;
    options.seedDemo = true;
    // The hall's own backend stands in for the host's payment and photo upload.
    options.devEndpoints = true;
    options.renderMovingPicture = MovingPicturesFromVideoModule();
    // With an error_code, a directory that cannot be made does not throw, so start-up carries on
    // to Start, which reports through its own result.
    std::error_code ec;
    std::filesystem::create_directories(m_options.dataDir / "backend", ec);
    m_server = std::make_unique<server::HallServer>(options);
    std::string error;
    if (!m_server->Start(&error)) {
        engine::Log::Error("the embedded reference backend did not start: " + error);
        m_server.reset();
        return;
    }
    // Read only after a successful Start, so the address belongs to a server that is running.
    m_options.backend = m_server->BaseUrl();
    engine::Log::Info("reference backend at " + m_options.backend);
}

// The order follows the dependencies: the update manager supplies the content roots for the asset
// database, and the data tables, scene loader, entities and forms all load through that database.
void Application::CreateServices() {
    RegisterAllComponents();
    m_sound.Open();
    engine::ResourceAreas areas{m_options.content, m_options.dataDir / "resources"};
    m_resourceUpdate = std::make_unique<engine::ResourceUpdateManager>(m_options.resourceMode, areas,
                                                                       m_downloader, m_events);
    m_assets = std::make_unique<engine::AssetDatabase>(&engine::ComponentRegistry::Global());
    for (const auto& root : m_resourceUpdate->ContentRoots()) {
        m_assets->AddRoot(root);
    }
    // Bridges the table manager's single "done" callback to the asset database's success and
    // failure pair. Each of the two paths calls done once, so the manager hears about either
    // outcome.
    m_dataTables = std::make_unique<engine::DataTableManager>(
        m_events, [this](const std::string& key, std::function<void(engine::AssetBytes)> done) {
            engine::AssetDatabase::LoadCallbacks callbacks;
            callbacks.success = [done](const std::shared_ptr<engine::Asset>& asset) {
                // The cast gives null when the key names some other kind of asset. That is
                // reported as a failed load with the key in the message, not dereferenced.
                const auto* bytes = dynamic_cast<const engine::BytesAsset*>(asset.get());
                done(bytes ? engine::AssetBytes{true, bytes->Bytes(), ""}
                           : engine::AssetBytes{false, "", asset->Key() + " is not a data file"});
            };
            callbacks.failure = [done](const std::string&, const std::string& error) {
                done(engine::AssetBytes{false, "", error});
            };
            m_assets->LoadAsset(key, std::move(callbacks));
        });
    m_webRequests = std::make_unique<engine::WebRequestService>(m_events);
    for (int i = 0; i < 2; ++i) {
        m_webRequests->AddWebRequestAgentHelper(std::make_unique<XWebRequestAgentHelper>(m_http));
    }
    // The scene is given the address of this struct, which therefore has to outlive it. Two fields
    // are filled after the scene exists: Entities further down, and Touches in
    // CreateInputAndVideo, whose InputRouting is itself built from the scene.
    m_sceneServices.Loop = &m_loop;
    m_sceneServices.Routines = &m_routines;
    m_sceneServices.Events = &m_events;
    m_sceneServices.Tweens = &m_tweens;
    m_sceneServices.Layout = &m_layout;
    m_sceneServices.Input = &m_input;
    m_sceneServices.Assets = m_assets.get();
    m_sceneServices.Http = &m_http;
    m_sceneServices.Quality = &m_quality;
    m_scene = std::make_unique<engine::Scene>("Game", &m_sceneServices);
    // A starting size equal to the reference size that the forms are laid out on.
    m_input.SetScreenSize({1920, 1080});
    m_input.AddScene(*m_scene);
    m_sceneLoader = std::make_unique<engine::SceneLoader>(*m_assets, m_events, *m_scene);
    m_entities = std::make_unique<engine::EntityManager>(*m_assets, m_events);
    m_entities->SetScene(m_scene.get());
    m_sceneServices.Entities = m_entities.get();
    // Presses reach hall objects through the camera of the scene that is shown.
    m_sceneLoaded = engine::EventSubscription(
        m_events, engine::LoadSceneSuccessEventArgs::EventID(),
        [this](const void*, const engine::GameEventArgs&) {
            // m_inputRouting does not exist yet when this handler is subscribed, so no
            // scene-loaded event may be delivered before CreateInputAndVideo has run. Without a
            // loaded root the picker's camera is cleared, so it does not keep one from an earlier
            // scene.
            engine::Node* root = m_sceneLoader->LoadedRoot();
            m_inputRouting->picker.SetCamera(root ? root->GetComponentInChildren<engine::Camera>(true)
                                                  : nullptr);
        });
    // Forms live under one root canvas on the 1920 x 1080 reference size, scaled to the window.
    engine::Node& uiRoot = m_scene->CreateRoot("UI Form Instances");
    // Kept as a plain, non-owning pointer because the constructor later builds the debug window on
    // this node.
    m_uiRoot = &uiRoot;
    uiRoot.AddComponent<engine::RectTransform>();
    uiRoot.AddComponent<engine::Canvas>();
    uiRoot.AddComponent<engine::CanvasScaler>();
    m_ui = std::make_unique<engine::UIFormManager>(*m_assets, uiRoot);
    m_ui->SetGroupHelperFactory([](engine::Node& node) { return &node.AddComponent<XUIGroupHelper>(); });
    // Groups by depth: screens, pop-ups over them, tips over everything.
    m_ui->AddUIGroup("Main", 0);
    m_ui->AddUIGroup("Pop", 1);
    m_ui->AddUIGroup("Tip", 2);
    std::string error;
    // Build info is optional. If the file does not load or is not plain bytes, the text keeps its
    // default and start-up goes on without a message.
    if (auto info = m_assets->LoadNow("Assets/GameMain/Configs/BuildInfo.txt", &error)) {
        if (const auto* text = dynamic_cast<const engine::BytesAsset*>(info.get())) {
            m_builtinData.m_BuildInfoTextAsset = text->Bytes();
        }
    }
}

// Needs the scene, assets and forms from CreateServices, and must come before CreateHost: the
// desktop host asks the presentation for its video output, and automation registers the
// presentation's commands.
void Application::CreateInputAndVideo() {
    m_inputRouting = std::make_unique<InputRouting>(m_input, *m_scene);
    m_inputRouting->Attach(m_loop);
    // Points into m_inputRouting, so that object must not be replaced while the scene uses its
    // services.
    m_sceneServices.Touches = &m_inputRouting->pointer;
    m_presentation = std::make_unique<Presentation>(
        m_options, Presentation::Wiring{m_loop, *m_scene, m_input, m_inputRouting->pointer, m_keyboard,
                                        *m_assets, *m_ui, m_procedures});
}

// Passes plain pointers only; this object keeps the ownership. Nothing may reach a service through
// the registry once the Application is gone.
void Application::FillRegistry() {
    GameEntry::PlatformServices services;
    services.Base = &m_base;
    services.Loop = &m_loop;
    services.Event = &m_events;
    services.Procedure = &m_procedures;
    services.Routines = &m_routines;
    services.Setting = &m_settings;
    services.DataTable = m_dataTables.get();
    services.ResourceUpdate = m_resourceUpdate.get();
    services.Resource = m_assets.get();
    services.UI = m_ui.get();
    services.Tween = &m_tweens;
    services.WebRequest = m_webRequests.get();
    services.Scene = m_sceneLoader.get();
    services.Sound = &m_sound;
    services.Keyboard = &m_keyboard;
    GameEntry::CustomComponents components;
    components.BuiltinData = &m_builtinData;
    components.NativateCall = m_nativateCall.get();
    components.XWebRequest = m_xWebRequest.get();
    components.UserInfo = &m_userInfo;
    GameEntry::Fill(services, components);
}

Application::~Application() {
    // Finish has already called this after a normal run, so Shutdown has to accept a second call.
    // It does the work itself when the object is destroyed before the loop has finished.
    m_procedures.Shutdown();
    // Scene objects unregister from the state as they go: free them while the registry stands.
    m_entities->SetScene(nullptr);
    // The forms go first because their manager was built on a node of the scene. The entity
    // manager goes last because the scene services still point at it while scene objects are being
    // freed.
    m_ui.reset();
    m_scene.reset();
    m_entities.reset();
    GameEntry::ResetForTests();
}

// Leaves m_host set for the kinds it creates, using a null transport where there is no real host,
// so the constructor can bind NativateCall without testing for one.
void Application::CreateHost() {
    switch (m_options.host) {
        case HostKind::Embedded:
            break;  // the embedding app's own, given at construction
        case HostKind::Stdio:
            // The channel must exist before AddAutomation, which registers on it. It shares
            // m_writer with the host, so command replies and host calls go out through one writer.
            m_automation = std::make_unique<AutomationChannel>(m_writer);
            m_host = std::make_unique<StdioHost>(m_writer);
            AddAutomation();
            break;
        case HostKind::Desktop:
            CreateDesktopHost();
            break;
        case HostKind::Jni:
#ifdef __ANDROID__
            m_host = CreateActivityHost();
#else
            // On a desktop JVM the host object comes through libhall's Java bridge instead.
            engine::Log::Warning("the jni host needs the Android activity; running without a host");
            m_host = std::make_unique<engine::NullHostTransport>();
#endif
            break;
        case HostKind::None:
            m_host = std::make_unique<engine::NullHostTransport>();
            break;
    }
}

#ifdef __ANDROID__
// On a phone the host is the activity SDL runs in.
std::unique_ptr<engine::HostTransport> Application::CreateActivityHost() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    // The null test has to come first, since GetJavaVM is called through env. Either failure gives
    // a null transport, so the hall runs without a host.
    if (env == nullptr || env->GetJavaVM(&vm) != JNI_OK) {
        return std::make_unique<engine::NullHostTransport>();
    }
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    auto host = std::make_unique<engine::JniHostTransport>(vm, activity);
    // SDL returns the activity as a local reference that the caller must release. It stays valid
    // while the transport is being constructed; to use the activity after this line takes a
    // reference of its own.
    env->DeleteLocalRef(activity);
    return host;
}
#endif

// Builds the overlay view first and the host second, because the host holds a reference to the
// view. Both need assets, scene and presentation to be ready.
void Application::CreateDesktopHost() {
    // The overlay has its own font: start-up shows progress before the main font is loaded.
    std::shared_ptr<const engine::Font> font;
    std::string error;
    auto asset = m_assets->LoadNow(AssetUtility::GetFontAsset("SIMHEI"), &error);
    if (const auto* file = dynamic_cast<const engine::FontAsset*>(asset.get())) {
        font = engine::Font::FromMemory(asset, file->View()).font;
    }
    if (!font) {
        engine::Log::Warning("the desktop host's overlay has no font of its own: " + error);
    }
    // May be null when there is no video output; the typed-text callback below then returns an
    // empty text. The pointer belongs to m_presentation, which is declared before m_desktopView
    // and so is destroyed after it.
    VideoOutput* video = m_presentation->Video();
    m_desktopView = std::make_unique<DesktopHostView>(DesktopHostView::Wiring{
        *m_scene, m_keyboard, [video] { return video ? video->TypedText() : std::string(); }, font});
    m_desktopView->Attach(m_loop);
    DesktopHost::Options options;
    // A token from the command line wins; otherwise the demo user is logged in.
    options.tokenMessage = m_options.token.empty() ? DemoTokenMessage() : m_options.token;
    options.backendUrl = m_options.backend;
    options.photos = m_options.photos;
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    options.searchPath = path ? path : "";
    // Held under its concrete type until SetOnBack has been called, then moved into m_host as a
    // plain transport.
    auto desktop = std::make_unique<DesktopHost>(m_inbox, *m_desktopView, m_http, std::move(options));
    desktop->SetOnBack([this] { m_loop.RequestQuit(); });
    m_host = std::move(desktop);
}

// Nothing is started here. Begin enters ProcedureLaunch on the first Step.
void Application::RegisterProcedures() {
    m_procedures.Add<ProcedureLaunch>();
    m_procedures.Add<ProcedureCheckVersion>();
    m_procedures.Add<ProcedureUpdateVersion>();
    m_procedures.Add<ProcedureInitResources>();
    m_procedures.Add<ProcedureVerifyResources>();
    m_procedures.Add<ProcedureCheckResources>();
    m_procedures.Add<ProcedureUpdateResources>();
    m_procedures.Add<ProcedurePreLoad>();
    m_procedures.Add<ProcedureChangeScene>();
    m_procedures.Add<ProcedureMain>();
}

// Gives each service its place in the frame. Some attach themselves, while those needing several
// calls or a particular order get a lambda here. The lambdas capture this, so the loop must not
// run a frame once the destructor has begun.
void Application::HookFrame() {
    using engine::FramePhase;
    m_loop.Add(FramePhase::Input, [this](const engine::FrameTime& time) {
        // The keyboard opens its frame before automation runs, so a key pressed or released by a
        // command counts for this frame and the F12 test in the Update phase can see it.
        m_keyboard.BeginFrame();
        if (m_automation) {
            m_automation->Process(time);
        }
    });
    m_http.Attach(m_loop);
    m_webRequests->Attach(m_loop);
    m_loop.Add(FramePhase::Network, [this](const engine::FrameTime&) { m_resourceUpdate->Update(); });
    // Messages posted from any thread wait in the inbox until this point, so NativateCall receives
    // them on the loop's thread.
    m_loop.Add(FramePhase::Host, [this](const engine::FrameTime&) {
        m_inbox.Deliver(
            [this](const engine::HostInbox::Message& message) { m_nativateCall->Receive(message); });
    });
    m_loop.Add(FramePhase::Events, [this](const engine::FrameTime&) { m_events.Update(); });
    m_assets->Attach(m_loop);
    m_ui->Attach(m_loop);
    m_scene->Attach(m_loop);
    m_tweens.Attach(m_loop);
    m_loop.Add(FramePhase::Update, [this](const engine::FrameTime& time) {
        m_dataTables->Update();
        m_procedures.Update(time);
        // Reacts to the release, so holding the key down does not flip the window again and again.
        if (m_keyboard.GetKeyUp(engine::Keyboard::Key::F12)) {
            m_debugWindow->Toggle();
        }
    });
    m_layout.Attach(m_loop);
    m_loop.Add(FramePhase::Routines, [this](const engine::FrameTime& time) { m_routines.Update(time); });
    m_loop.Add(FramePhase::EndOfFrame, [this](const engine::FrameTime&) { m_routines.EndOfFrame(); });
    // Zero or less means no limit. With quitAfter at 5, the first frame whose time is 5 or more
    // asks to quit, and that frame still completes.
    if (m_options.quitAfter > 0) {
        m_loop.Add(FramePhase::EndOfFrame, [this](const engine::FrameTime& time) {
            if (time.time >= m_options.quitAfter) {
                m_loop.RequestQuit();
            }
        });
    }
}

// Called from CreateHost, before the debug window and NativateCall exist. The handlers therefore
// reach members through this when a command runs, and must not be invoked during construction.
void Application::AddAutomation() {
    auto& channel = *m_automation;
    auto pointer = [this](PointerPhase phase, int id, glm::vec2 at) { DeliverPointer(phase, id, at); };
    m_automationUi = std::make_unique<AutomationUi>(AutomationUi{m_input, pointer, *m_ui, *m_sceneLoader});
    m_automationUi->Register(channel);
    m_automationHall =
        std::make_unique<AutomationHall>(AutomationHall{*m_entities, *m_sceneLoader, m_userInfo,
                                                        [this](glm::vec2 at) {
                                                            // A tap is a press and a release of pointer 0 at the
                                                            // same spot within one frame.
                                                            DeliverPointer(PointerPhase::Down, 0, at);
                                                            DeliverPointer(PointerPhase::Up, 0, at);
                                                        },
                                                        [this] { return m_input.ScreenSize(); }});
    m_automationHall->Register(channel);
    m_presentation->Register(channel);
    // When the driver closes standard input nobody is left to send "quit", so the hall ends
    // itself.
    channel.SetOnEnd([this] { m_loop.RequestQuit(); });
    channel.AddCommand("msg", [this](const AutomationChannel::Json& cmd) -> std::optional<std::string> {
        // A missing "arg" is posted as no argument at all, which stays distinct from an empty
        // text. A value of another kind is refused before anything is posted.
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
        // Only these two names get past this test, so the choice below can treat everything that
        // is not "f12" as escape.
        if (key == cmd.end() || !key->is_string() || (*key != "escape" && *key != "f12")) {
            return "key needs \"key\": \"escape\" or \"f12\"";
        }
        const auto which = *key == "f12" ? engine::Keyboard::Key::F12 : engine::Keyboard::Key::Escape;
        // A missing phase, or one that is not a text, becomes an empty string and so ends in the
        // error branch below. A full key stroke takes two commands, one "down" and one "up".
        std::string p = phase != cmd.end() && phase->is_string() ? phase->get<std::string>() : "";
        if (p == "down") {
            m_keyboard.Press(which);
        } else if (p == "up") {
            m_keyboard.Release(which);
        } else {
            return "key needs \"phase\": \"down\" or \"up\"";
        }
        return std::nullopt;
    });
    channel.AddQuery("debugger", [this](const AutomationChannel::Json&, nlohmann::ordered_json& reply) {
        // The window is created after this query is registered, so it is looked up on each call
        // and not captured.
        reply["visible"] = m_debugWindow->Visible();
        reply["text"] = m_debugWindow->Text();
        return std::optional<std::string>();
    });
    channel.AddQuery("procedure", [this](const AutomationChannel::Json&, nlohmann::ordered_json& reply) {
        reply["name"] = m_procedures.CurrentName();
        return std::optional<std::string>();
    });
    channel.AddQuery("settings", SettingsQuery(m_settings));
}

// Automation's route into the pointer state: AutomationUi calls it through a callback, and the
// hall commands build their taps from it.
void Application::DeliverPointer(PointerPhase phase, int id, glm::vec2 position) {
    engine::PointerInput& pointer = m_inputRouting->pointer;
    switch (phase) {
        case PointerPhase::Down:
            pointer.Press(id, position);
            break;
        case PointerPhase::Move:
            pointer.Move(id, position);
            break;
        case PointerPhase::Up:
            pointer.Release(id, position);
            break;
    }
}

// Runs once, inside the first Step, so constructing the object starts no procedure. Reading begins
// last, and since commands are carried out only within a frame, "ready" is written before any
// command is answered.
void Application::Begin() {
    m_begun = true;
    m_nativateCall->Start();
    m_procedures.Start<ProcedureLaunch>();
    if (m_automation) {
        m_automation->StartReading();
        m_writer.Write({{"event", "ready"}});
    }
}

// Sets the flag that makes further Steps return false at once. "exit" is written after the
// procedures shut down, so it follows whatever they write on the way out.
void Application::Finish() {
    m_finished = true;
    m_procedures.Shutdown();
    if (m_automation) {
        m_writer.Write({{"event", "exit"}});
    }
}

// Quit requests are looked at only after the frame, so a frame is never cut short. Even a Stop
// made before the first call lets the hall start and run one frame.
bool Application::Step() {
    if (m_finished) {
        return false;
    }
    if (!m_begun) {
        Begin();
    }
    m_loop.RunFrame();
    if (m_loop.QuitRequested() || m_stopAsked || g_interrupted != 0) {
        Finish();
        return false;
    }
    return true;
}

int Application::Run() {
    // Installed here and not in the constructor, so a program that drives the hall through Step
    // keeps its own signal handling.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using Clock = std::chrono::steady_clock;
    // One second divided by 60, rounded up to whole microseconds.
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    while (Step()) {
        // Without a display's vsync we pace the loop ourselves; network activity ends the wait
        // early, and a frame run early starts the pacing over from itself. Work this frame left
        // for the next one (loads to complete, events to deliver) is not kept waiting either:
        // that is what start-up mostly consists of.
        next += kFrame;
        auto now = Clock::now();
        // Sets the deadline to the present, so the next frame starts without waiting and later
        // pacing counts from here.
        if (m_events.QueuedCount() > 0 || (m_assets && m_assets->PendingCount() > 0)) {
            next = now;
        } else if (next > now) {
            // Example: a frame starts at 0 and ends at 5 ms, so the wait may last until 16.667 ms.
            // If data arrives at 9 ms, next becomes 9 and the following deadline is 25.667 ms.
            engine::WaitForNetworkOrDeadline({m_http.MultiHandle(), m_downloader.MultiHandle()},
                                             {m_resourceUpdate->InstallsReadyDescriptor()}, next);
            // After a full wait the deadline is kept, so small oversleeps do not add up. After an
            // early wake it moves back to the present.
            next = std::min(next, Clock::now());
        } else {
            // The frame overran. After one of 40 ms the schedule restarts at 40, so the loop does
            // not rush through several frames to catch up.
            next = now;
        }
    }
    return 0;
}

}  // namespace hall::app
