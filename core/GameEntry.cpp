/*
 * Keeps one process-wide set of borrowed pointers to services and components and hands them out
 * through static accessors. Fill copies the pointers in once, and from then on the accessors read
 * the same file-local state. Most accessors go through Require, which ends the process on a null
 * pointer, so they must not be called before Fill has supplied that pointer. BuiltinData and
 * XWebRequest instead return the pointer as it is, null included.
 */
#include "core/GameEntry.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace hall {
namespace {

GameEntry::PlatformServices g_services;
GameEntry::CustomComponents g_components;
bool g_filled = false;

// Turns a stored pointer into a reference. It tests the pointer and not g_filled, so a member left
// null in a completed Fill ends here too, with the same message; name tells which one it was.
template <class T>
T& Require(T* service, const char* name) {
    if (service == nullptr) {
        engine::Log::Error(std::string("GameEntry: ") + name + " used before the registry was filled");
        std::abort();
    }
    return *service;
}

}  // namespace

bool GameEntry::Fill(const PlatformServices& services, const CustomComponents& components) {
    if (g_filled) {
        engine::Log::Error("GameEntry: the registry is filled once; later fills are refused");
        return false;
    }
    g_services = services;
    g_components.BuiltinData = components.BuiltinData;
    g_components.NativateCall = components.NativateCall;
    g_components.XWebRequest = components.XWebRequest;
    g_components.UserInfo = components.UserInfo;
    // Set without looking at the pointers: IsFilled says that Fill ran, not that each member is
    // set.
    g_filled = true;
    return true;
}

bool GameEntry::IsFilled() {
    return g_filled;
}

void GameEntry::ResetForTests() {
    g_services = {};
    g_components = {};
    g_filled = false;
}

engine::BaseService& GameEntry::Base() {
    return Require(g_services.Base, "Base");
}
engine::FrameLoop& GameEntry::Loop() {
    return Require(g_services.Loop, "Loop");
}
engine::EventBus& GameEntry::Event() {
    return Require(g_services.Event, "Event");
}
engine::ProcedureManager& GameEntry::Procedure() {
    return Require(g_services.Procedure, "Procedure");
}
engine::RoutineRunner& GameEntry::Routines() {
    return Require(g_services.Routines, "Routines");
}
engine::Settings& GameEntry::Setting() {
    return Require(g_services.Setting, "Setting");
}
engine::ResourceUpdateManager& GameEntry::ResourceUpdate() {
    return Require(g_services.ResourceUpdate, "ResourceUpdate");
}
engine::AssetDatabase& GameEntry::Resource() {
    return Require(g_services.Resource, "Resource");
}
engine::WebRequestService& GameEntry::WebRequest() {
    return Require(g_services.WebRequest, "WebRequest");
}
engine::SceneLoader& GameEntry::Scene() {
    return Require(g_services.Scene, "Scene");
}
engine::SoundPlayer& GameEntry::Sound() {
    return Require(g_services.Sound, "Sound");
}
engine::Keyboard& GameEntry::Keyboard() {
    return Require(g_services.Keyboard, "Keyboard");
}
engine::DataTableManager& GameEntry::DataTable() {
    return Require(g_services.DataTable, "DataTable");
}
engine::UIFormManager& GameEntry::UI() {
    return Require(g_services.UI, "UI");
}
engine::TweenManager& GameEntry::Tween() {
    return Require(g_services.Tween, "Tween");
}

// Callers must test the result: it is null before Fill and also when Fill was given none.
hall::BuiltinDataComponent* GameEntry::BuiltinData() {
    return g_components.BuiltinData;
}
hall::NativateCall& GameEntry::NativateCall() {
    return Require(g_components.NativateCall, "NativateCall");
}
hall::XWebRequest* GameEntry::XWebRequest() {
    return g_components.XWebRequest;
}
hall::UserInfoCompoent& GameEntry::UserInfo() {
    return Require(g_components.UserInfo, "UserInfo");
}

}  // namespace hall
