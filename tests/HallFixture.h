/*
 * Sets up a hall that tests drive by hand: time moves only through Frames and Step, and backend
 * and picture requests stay open until the test calls the stored reply. The constructor hooks the
 * services into the loop, fills GameEntry, writes the model files and then creates the House node
 * with recording callbacks as its dependencies. Tests add item rows with Item, queue pointer input
 * with Input or Step, and read the outcome from the recorded lists or from the entity groups. The
 * destructor takes the hall down before the static registries are cleared and the folder is
 * removed.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Routine.h"
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/input/PointerInput.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponents.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EngineComponents.h"
#include "engine/ui/EventSystem.h"
#include "hall/GoodsId.h"
#include "hall/HallComponents.h"
#include "hall/House.h"
#include "state/UserInfoCompoent.h"

namespace hall::testing {

// The hall scene without a window: a stepped frame loop with every service the hall uses, a
// content folder of small models, the hall controller with its "Fire" node, and a recorded
// backend, picture service, toast and item table.
class HallFixture : public ::testing::Test {
protected:
    HallFixture() {
        engine::RegisterEngineComponents(registry);
        engine::RegisterSceneComponents(registry);
        RegisterHallComponents(registry);
        // Counts fixtures across the whole process, so each one gets its own folder, such as
        // hall_4711_0 and then hall_4711_1 for process 4711.
        static std::atomic<int> counter{0};
        dir = std::filesystem::path(::testing::TempDir()) /
              ("hall_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        assets.AddRoot(dir);
        loop.Add(engine::FramePhase::Events, [this](const engine::FrameTime&) { bus.Update(); });
        loop.Add(engine::FramePhase::Routines, [this](const engine::FrameTime& t) { routines.Update(t); });
        loop.Add(engine::FramePhase::EndOfFrame, [this](const engine::FrameTime&) { routines.EndOfFrame(); });
        loop.Add(engine::FramePhase::Input, [this](const engine::FrameTime&) {
            // The queue is moved out before it runs, so an input that queues another one does not
            // disturb this loop; the new one waits for the next frame. The clear is needed because
            // a moved-from vector has no guaranteed content.
            auto inputs = std::move(m_inputs);
            m_inputs.clear();
            for (auto& input : inputs) {
                input();
            }
        });
        assets.Attach(loop);
        tweens.Attach(loop);
        touches.Attach(loop);
        scene.Attach(loop);
        ui.SetScreenSize({1920, 1080});
        ui.AddScene(scene);
        // The scene is declared after the entity manager and so cannot be passed to its
        // constructor. It is also destroyed first, which is why the destructor detaches it again.
        entities.SetScene(&scene);
        // Both hold static state that could remain from an earlier test, so they are emptied
        // before this fixture's services go in.
        GameEntry::ResetForTests();
        AwaitableExtension::ResetForTests();
        GameEntry::PlatformServices platform;
        platform.Loop = &loop;
        platform.Event = &bus;
        platform.Routines = &routines;
        platform.Resource = &assets;
        platform.Tween = &tweens;
        platform.Sound = &sound;
        GameEntry::CustomComponents custom;
        custom.UserInfo = &user;
        GameEntry::Fill(platform, custom);
        ResetGoodsIDForTests();

        Write("Assets/GameMain/Perfabs/Model/PWX.prefab", R"({"name": "PWX", "children": [
            {"name": "txtName", "components": [{"type": "TextMesh"}]},
            {"name": "xiangkuang", "active": false, "children": [
              {"name": "txFrame", "components": [{"type": "SpriteRenderer", "size": [0.2, 0.3]}], "children": [
                {"name": "txShow", "components": [{"type": "SpriteRenderer"}]}]}]}]})");
        // Item gives its rows the asset name "Thing", which matches the file written to each of
        // these folders. The two emitters differ on purpose of the data: one has a rate of 20, the
        // other a rate of 0 with a limit of 12 particles.
        for (const char* folder : {"gongping", "xingli", "changmingdeng", "huogong"}) {
            Write(std::string("Assets/GameMain/Perfabs/Model/") + folder + "/Thing.prefab",
                  R"({"name": "Thing", "components": [{"type": "MeshRenderer"}], "children": [
                    {"name": "flameFx", "components": [{"type": "ParticleEmitter", "rate": 20, "lifetime": 1}]},
                    {"name": "sparkle", "components": [{"type": "ParticleEmitter", "rate": 0, "maxParticles": 12}]}]})");
        }

        houseNode = &scene.CreateRoot("House");
        // The child exists and is inactive before House is added, so the component never meets a
        // node without it.
        houseNode->CreateChild("Fire").SetActive(false);
        house = &houseNode->AddComponent<House>();
        HouseDeps deps;
        // Nothing is answered here. The request and its callback are stored at the same index, so
        // calling replies[0] answers requests[0], and a test can check the state in between or
        // answer out of order.
        deps.send = [this](const ApiRequest& r, CallBack<bool, std::string> cb) {
            requests.push_back(r);
            replies.push_back(std::move(cb));
        };
        deps.getPic = [this](const std::string& url, CallBack<bool, std::shared_ptr<engine::Texture>> cb) {
            pictures.push_back(url);
            pictureReplies.push_back(std::move(cb));
        };
        deps.toast = [this](const std::string& t) { toasts.push_back(t); };
        // An unknown id gives null. Otherwise the pointer leads into the items map, where it stays
        // valid while other rows are added, so a later change to the row is visible through it.
        deps.itemRow = [this](int id) -> const DRItem* {
            auto it = items.find(id);
            return it == items.end() ? nullptr : &it->second;
        };
        house->SetDeps(std::move(deps));
    }
    ~HallFixture() override {
        // Hidden and destroyed while the registry still knows the state they unregister from.
        entities.SetScene(nullptr);
        houseNode->Destroy();
        // The loop takes no more steps at this point, so the scene's end-of-frame work is run
        // directly after the node is destroyed.
        scene.EndOfFrame();
        GameEntry::ResetForTests();
        AwaitableExtension::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    void Write(const std::string& key, const std::string& text) {
        std::filesystem::create_directories((dir / key).parent_path());
        std::ofstream(dir / key) << text;
    }
    void Frames(int n, float dt = 0.1f) { loop.Advance(n, dt); }
    // Pointer events reach the touches in the input step of the next frame, as the platform's do.
    void Input(std::function<void()> input) { m_inputs.push_back(std::move(input)); }
    // One frame with this input.
    void Step(std::function<void()> input, float dt = 0.05f) {
        // Queued before the frame starts, so it runs within that frame, after any inputs already
        // waiting.
        Input(std::move(input));
        Frames(1, dt);
    }
    DRItem& Item(int id, int type, std::string designType, std::string designName = "", int cont = 0) {
        // Creates the row or reuses the one with this id; fields not set below keep their earlier
        // values. The returned reference stays valid as more items are added, so a test can adjust
        // further fields through it.
        DRItem& row = items[id];
        row.Id = id;
        row.Type = type;
        row.DesignType = std::move(designType);
        // Without a name the id supplies one: id 7 becomes "item7".
        row.DesignName = designName.empty() ? "item" + std::to_string(id) : std::move(designName);
        row.AssetName = "Thing";
        row.Cont = cont;
        return row;
    }
    std::vector<engine::EntityLogic*> Group(const char* name) const {
        engine::EntityGroup* g = entities.GetEntityGroup(name);
        // A group that does not exist gives an empty list, the same result as a group without
        // entities.
        return g ? g->GetAllEntities() : std::vector<engine::EntityLogic*>{};
    }
    std::vector<float> XsOf(const char* group) const {
        std::vector<float> xs;
        for (engine::EntityLogic* e : Group(group)) {
            // These are positions relative to the parent node, in the order the group lists its
            // entities.
            xs.push_back(e->GetNode().LocalPosition().x);
        }
        return xs;
    }

    engine::ComponentRegistry registry;
    std::filesystem::path dir;
    engine::FrameLoop loop;
    engine::EventBus bus;
    engine::RoutineRunner routines;
    engine::TweenManager tweens;
    engine::SoundPlayer sound;
    engine::PointerInput touches;
    engine::EventSystem ui;
    engine::AssetDatabase assets{&registry};
    engine::EntityManager entities{assets, bus, registry};
    // The entries go by position, with null in the fifth place. The sound player is not among them
    // and is handed over through GameEntry instead. This must be declared before the scene, which
    // is given its address.
    engine::SceneServices services{&loop, &routines, &bus,      &tweens, nullptr,
                                   &ui,   &assets,   &entities, &touches};
    UserInfoCompoent user;
    engine::Scene scene{"LightMain", &services};
    engine::Node* houseNode = nullptr;
    House* house = nullptr;

    std::map<int, DRItem> items;
    std::vector<ApiRequest> requests;
    std::vector<CallBack<bool, std::string>> replies;
    std::vector<std::string> pictures;
    std::vector<CallBack<bool, std::shared_ptr<engine::Texture>>> pictureReplies;
    std::vector<std::string> toasts;
    std::vector<std::function<void()>> m_inputs;
    // Every model of these tests exists: a failed show is a fault of the code under test.
    engine::EventSubscription showFailures{
        bus, engine::ShowEntityFailureEventArgs::EventID(), [](const void*, const engine::GameEventArgs& a) {
            // The cast relies on the subscription being for this event id only. ADD_FAILURE marks
            // the test as failed but lets it continue.
            ADD_FAILURE() << static_cast<const engine::ShowEntityFailureEventArgs&>(a).ErrorMessage;
        }};
};

}  // namespace hall::testing
