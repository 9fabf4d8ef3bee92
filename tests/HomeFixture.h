#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "backend/XWebRequest.h"
#include "bridge/NativateCall.h"
#include "core/UIExtension.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/Settings.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/tween/TweenManager.h"
#include "hall/House.h"
#include "screens/home/HomeComponents.h"
#include "state/UserInfoCompoent.h"
#include "support/RecordingHost.h"
#include "ui/XUIForm.h"

namespace hall::testing {

// Stands in for a screen a test opens but does not own.
class FormStandIn : public XUIForm {};

// The forms fixture with the shipped layouts, the screens' form rows, a recording host, the user
// and hall state and, when asked, a hall whose backend answers are given by the test.
class HomeFixture : public FormsFixture {
protected:
    HomeFixture() {
        RegisterHomeComponents(registry);
        tweens.Attach(loop);
        assets.AddRoot(std::filesystem::path(HALL_SOURCE_DIR) / "content");
        ui.AddUIGroup("Main", 0);
        ui.AddUIGroup("Pop", 1);
        ui.AddUIGroup("Tip", 2);
        Row(104, "UIMain", "Main");
        Row(202, "Popup", "Tip", true);
        FillRegistry();
    }

    ~HomeFixture() override {
        // Screens and the hall still reach the registry while they close and go away.
        ui.CloseAllLoadedUIForms();
        if (m_house) {
            m_house->GetNode().Destroy();
        }
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            root.Child(i)->Destroy();
        }
        Frames(1);
    }

    // A form that stands in for another screen: its layout has nothing but the stand-in.
    void StandIn(int id, const std::string& asset, const std::string& group) {
        registry.Register<FormStandIn>("FormStandIn");
        Row(id, asset, group);
        Layout(
            "Assets/GameMain/Perfabs/UI/" + asset + ".prefab",
            R"({"name":")" + asset +
                R"(","rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"FormStandIn"}]})");
    }

    // The registry with this fixture's services. Requests are made but only answered where a test
    // polls the client (against a loopback backend).
    void FillRegistry() {
        GameEntry::PlatformServices services = FormServices();
        services.Setting = &settings;
        services.Tween = &tweens;
        services.Sound = &sound;
        GameEntry::CustomComponents components;
        components.NativateCall = &bridge;
        components.XWebRequest = &web;
        components.UserInfo = &state;
        Refill(services, components);
    }

    // A hall in the scene; every tablet list it asks for is answered with tabletListAnswer.
    House& AddHouse() {
        auto node = std::make_unique<engine::Node>("House");
        House& house = node->AddComponent<House>();
        HouseDeps deps;
        deps.send = [this](const ApiRequest& request, CallBack<bool, std::string> callBack) {
            sentByHall.push_back(request.url);
            Invoke(callBack, true, tabletListAnswer);
        };
        deps.toast = [](const std::string&) {};
        house.SetDeps(std::move(deps));
        scene.AddRoot(std::move(node));
        m_house = &house;
        return house;
    }

    void SetUser(int userType, std::string userName = "张三", std::string surname = "李") {
        state.HallInfo.ancestralHallId = "hall-1";
        state.HallInfo.userInfo.userType = userType;
        state.HallInfo.userInfo.userName = std::move(userName);
        state.HallInfo.userInfo.surname = std::move(surname);
    }

    template <class T>
    T* OpenForm(UIFormId id, const std::string& asset) {
        UIExtension::OpenUIForm(ui, id);
        Frames(3);
        return dynamic_cast<T*>(ui.GetUIForm("Assets/GameMain/Perfabs/UI/" + asset + ".prefab"));
    }

    std::vector<RecordingHost::Recorded> HostCalls(const std::string& method) const {
        std::vector<RecordingHost::Recorded> found;
        for (const auto& call : host.calls) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }

    engine::TweenManager tweens;
    engine::SoundPlayer sound;
    engine::HttpClient client;
    XWebRequest web{client};
    RecordingHost host;
    NativateCall bridge{host, bus};
    engine::Settings settings;
    UserInfoCompoent state;
    std::string tabletListAnswer = R"({"success":true,"message":"","code":200,"result":[]})";
    std::vector<std::string> sentByHall;

private:
    House* m_house = nullptr;
};

}  // namespace hall::testing
