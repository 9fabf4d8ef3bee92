#pragma once

namespace engine {
class AssetDatabase;
class DataTableManager;
struct BaseService;
class TweenManager;
class UIFormManager;
class EventBus;
class FrameLoop;
class Keyboard;
class ProcedureManager;
class ResourceUpdateManager;
class RoutineRunner;
class SceneLoader;
class Settings;
class SoundPlayer;
class WebRequestService;
}  // namespace engine

namespace hall {

class BuiltinDataComponent;
class NativateCall;
class XWebRequest;
class UserInfoCompoent;

// The one registry through which everything reaches the platform's services and the system's
// long-lived components. Filled once at start (platform services first, then the custom components
// in the order BuiltinData, NativateCall, XWebRequest, UserInfo) and never changed afterwards.
class GameEntry {
public:
    struct PlatformServices {
        engine::BaseService* Base = nullptr;
        engine::FrameLoop* Loop = nullptr;
        engine::EventBus* Event = nullptr;
        engine::ProcedureManager* Procedure = nullptr;
        engine::RoutineRunner* Routines = nullptr;
        engine::Settings* Setting = nullptr;
        engine::DataTableManager* DataTable = nullptr;
        engine::ResourceUpdateManager* ResourceUpdate = nullptr;
        engine::AssetDatabase* Resource = nullptr;
        engine::UIFormManager* UI = nullptr;
        engine::TweenManager* Tween = nullptr;
        engine::WebRequestService* WebRequest = nullptr;
        engine::SceneLoader* Scene = nullptr;
        engine::SoundPlayer* Sound = nullptr;
        engine::Keyboard* Keyboard = nullptr;
    };
    struct CustomComponents {
        hall::BuiltinDataComponent* BuiltinData = nullptr;
        hall::NativateCall* NativateCall = nullptr;
        hall::XWebRequest* XWebRequest = nullptr;
        hall::UserInfoCompoent* UserInfo = nullptr;
    };

    // Returns false (and changes nothing) when the registry is already filled.
    static bool Fill(const PlatformServices& services, const CustomComponents& components);
    static bool IsFilled();
    // Only for tests that build several applications in one process.
    static void ResetForTests();

    static engine::BaseService& Base();
    static engine::FrameLoop& Loop();
    static engine::EventBus& Event();
    static engine::ProcedureManager& Procedure();
    static engine::RoutineRunner& Routines();
    static engine::Settings& Setting();
    static engine::DataTableManager& DataTable();
    // The updatable side of the resource manager: version list, resource check and update.
    static engine::ResourceUpdateManager& ResourceUpdate();
    // Asynchronous asset loading by asset key.
    static engine::AssetDatabase& Resource();
    static engine::UIFormManager& UI();
    static engine::TweenManager& Tween();
    // The pooled web-request service; start-up's version check is its one user.
    static engine::WebRequestService& WebRequest();
    static engine::SceneLoader& Scene();
    static engine::SoundPlayer& Sound();
    // Keys pressed and released this frame (the device's back key is Escape).
    static engine::Keyboard& Keyboard();

    static hall::BuiltinDataComponent* BuiltinData();
    static hall::NativateCall& NativateCall();
    static hall::XWebRequest* XWebRequest();
    static hall::UserInfoCompoent& UserInfo();
};

}  // namespace hall
