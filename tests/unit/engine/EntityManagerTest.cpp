/*
 * Drives the entity manager through a real frame loop, scene, asset database and event bus, with a
 * small prefab written to a temporary folder. A show request only starts a load, so the tests
 * advance frames until the entity is placed and its event has been delivered. They then compare
 * two views of the outcome: what the manager answers for an id, and what the fixture's two bus
 * subscriptions have recorded.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <any>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/base/FrameLoop.h"
#include "engine/entity/EntityEvents.h"
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneComponents.h"

namespace engine {
namespace {

// Records its set-up calls.
class Probe : public EntityLogic {
public:
    int inits = 0;
    int shows = 0;
    int hides = 0;
    std::string data;
    void OnInit(const std::any& userData) override {
        ++inits;
        // The pointer form of any_cast gives null for an empty or differently typed value, so a
        // show with {} still counts as an init and leaves data empty.
        if (const auto* s = std::any_cast<std::string>(&userData)) {
            data = *s;
        }
    }
    void OnShow(const std::any&) override { ++shows; }
    void OnHide() override { ++hides; }
};

// GoogleTest builds a new fixture for each test, so the recorded events, the ids and the folder
// start out fresh every time.
class EntityManagerTest : public ::testing::Test {
protected:
    EntityManagerTest() {
        RegisterSceneComponents(registry);
        registry.Register<Probe>("Probe");
        // Shared by all fixtures of the process, while the pid keeps parallel processes apart:
        // process 123 uses entities_123_0, then entities_123_1.
        static std::atomic<int> counter{0};
        dir = std::filesystem::path(::testing::TempDir()) /
              ("entities_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "m");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the folder becomes an asset root.
        std::ofstream(dir / "m/box.prefab") << R"({"name": "box", "components": [{"type": "MeshRenderer"}]})";
        // Exists but is no prefab, which lets a test tell a wrong kind of asset from a missing
        // one.
        std::ofstream(dir / "m/notes.txt") << "text";
        assets.AddRoot(dir);
        assets.Attach(loop);
        // Bus delivery is a hook of the Events phase, which runs before Update. An event fired
        // during Update therefore reaches the handlers in the next frame.
        loop.Add(FramePhase::Events, [this](const FrameTime&) { bus.Update(); });
        scene.Attach(loop);
        entities.SetScene(&scene);
        entities.AddEntityGroup("Prop");
        shown = EventSubscription(bus, ShowEntitySuccessEventArgs::EventID(),
                                  [this](const void*, const GameEventArgs& a) {
                                      const auto& e = static_cast<const ShowEntitySuccessEventArgs&>(a);
                                      shownIds.push_back(e.EntityId);
                                      // Asked inside the handler because the answer depends on the
                                      // moment: an entity hidden since the event was fired yields
                                      // false.
                                      shownLive.push_back(e.LiveEntity() != nullptr);
                                      // Only string user data is kept, so shownData can be shorter
                                      // than shownIds.
                                      if (const auto* s = std::any_cast<std::string>(&e.UserData)) {
                                          shownData.push_back(*s);
                                      }
                                  });
        failed = EventSubscription(bus, ShowEntityFailureEventArgs::EventID(),
                                   [this](const void*, const GameEventArgs& a) {
                                       const auto& e = static_cast<const ShowEntityFailureEventArgs&>(a);
                                       failures.emplace_back(e.EntityId, e.ErrorMessage);
                                   });
    }
    ~EntityManagerTest() override { std::filesystem::remove_all(dir); }
    void Frames(int n) { loop.Advance(n, 0.02f); }

    ComponentRegistry registry;
    std::filesystem::path dir;
    FrameLoop loop;
    EventBus bus;
    AssetDatabase assets{&registry};
    Scene scene{"s"};
    // Holds on to assets, bus and registry. Members are destroyed in reverse order, so it has to
    // stay declared after them.
    EntityManager entities{assets, bus, registry};
    // Both subscriptions come after the bus for the same reason: they end while it still exists.
    EventSubscription shown;
    EventSubscription failed;
    std::vector<int> shownIds;
    std::vector<bool> shownLive;
    std::vector<std::string> shownData;
    std::vector<std::pair<int, std::string>> failures;
};

TEST_F(EntityManagerTest, ShowIsAsynchronousAndSetsUpWithTheUserData) {
    entities.ShowEntity(7, "Probe", "m/box.prefab", "Prop", std::string("first"));
    // No frame has run yet, so the id is known as loading but has no entity.
    EXPECT_TRUE(entities.IsLoadingEntity(7));
    EXPECT_EQ(entities.GetEntity(7), nullptr);
    Frames(3);
    auto* probe = dynamic_cast<Probe*>(entities.GetEntity(7));
    // The cast gives null both for a missing entity and for one with another logic class, so this
    // catches either.
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->inits, 1);
    EXPECT_EQ(probe->shows, 1);
    EXPECT_EQ(probe->data, "first");
    EXPECT_EQ(probe->Id(), 7);
    EXPECT_EQ(probe->Group()->Name(), "Prop");
    // The entity's node hangs below a node for its group, and the topmost node is named "Entity".
    EXPECT_EQ(probe->GetNode().Parent()->Name(), "Entity Group - Prop");
    EXPECT_EQ(probe->GetNode().Root().Name(), "Entity");
    EXPECT_EQ(entities.GetEntityGroup("Prop")->GetAllEntities(), std::vector<EntityLogic*>{probe});
    EXPECT_EQ(shownIds, std::vector<int>{7});
    EXPECT_EQ(shownData, std::vector<std::string>{"first"});

    // Hiding calls OnHide and frees the id at once. The probe is still read on the next line, so
    // its memory must last beyond this call; the group's list is checked only after another frame.
    entities.HideEntity(*probe);
    EXPECT_EQ(probe->hides, 1);
    EXPECT_FALSE(entities.HasEntity(7));
    Frames(1);
    EXPECT_TRUE(entities.GetEntityGroup("Prop")->GetAllEntities().empty());
    // The id is free again and the next show is set up anew.
    entities.ShowEntity(7, "Probe", "m/box.prefab", "Prop", std::string("second"));
    Frames(3);
    EXPECT_EQ(dynamic_cast<Probe*>(entities.GetEntity(7))->data, "second");
}

// Each id fails for its own reason: 1 an unknown group, 2 a missing file, 3 a file that is no
// prefab, 4 an unregistered logic name, 5 a component that is no entity logic, 6 an id already
// loading.
TEST_F(EntityManagerTest, FailuresAreReportedOnTheBus) {
    entities.ShowEntity(1, "Probe", "m/box.prefab", "Nowhere", {});
    entities.ShowEntity(2, "Probe", "m/missing.prefab", "Prop", {});
    entities.ShowEntity(3, "Probe", "m/notes.txt", "Prop", {});
    entities.ShowEntity(4, "NoSuchLogic", "m/box.prefab", "Prop", {});
    entities.ShowEntity(5, "MeshRenderer", "m/box.prefab", "Prop", {});
    entities.ShowEntity(6, "Probe", "m/box.prefab", "Prop", {});
    entities.ShowEntity(6, "Probe", "m/box.prefab", "Prop", {});
    Frames(3);
    std::vector<int> ids;
    for (const auto& [id, error] : failures) {
        ids.push_back(id);
        EXPECT_FALSE(error.empty());
    }
    // Sorted so that the check does not depend on the order in which the different failures are
    // noticed.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Id 6 is in both lists: its first request succeeds and only the repeated one is refused.
    EXPECT_EQ(shownIds, std::vector<int>{6});
    EXPECT_EQ(entities.GetAllLoadedEntities().size(), 1u);
}

TEST_F(EntityManagerTest, HidingWhileLoadingCancelsAndHideAllEmptiesEverything) {
    entities.ShowEntity(1, "Probe", "m/box.prefab", "Prop", {});
    entities.HideEntity(1);
    entities.ShowEntity(2, "Probe", "m/box.prefab", "Prop", {});
    entities.ShowEntity(3, "Probe", "m/box.prefab", "Prop", {});
    Frames(3);
    // Id 1 was hidden while loading, so no success event ever comes for it.
    EXPECT_EQ(shownIds, (std::vector<int>{2, 3}));
    entities.ShowEntity(4, "Probe", "m/box.prefab", "Prop", {});
    // At this point 4 is still loading while 2 and 3 are loaded, so both calls are needed to empty
    // the manager.
    entities.HideAllLoadingEntities();
    entities.HideAllLoadedEntities();
    // Gives the cancelled load of 4 time to finish, which must not bring the entity back.
    Frames(3);
    EXPECT_TRUE(entities.GetAllLoadedEntities().empty());
    EXPECT_EQ(shownIds, (std::vector<int>{2, 3}));
}

TEST_F(EntityManagerTest, AnEntityHiddenBeforeItsEventArrivesIsNotHandedOut) {
    entities.ShowEntity(1, "Probe", "m/box.prefab", "Prop", {});
    // The entity is placed in a frame's update; its event is delivered in the next frame.
    for (int i = 0; i < 5 && !entities.HasEntity(1); ++i) {
        // One frame at a time, to stop in the gap between placement and delivery. The limit of
        // five makes a failed load end in the assertion below instead of an endless loop.
        Frames(1);
    }
    ASSERT_TRUE(entities.HasEntity(1));
    ASSERT_TRUE(shownIds.empty());
    entities.HideEntity(1);
    Frames(2);
    // The event is still delivered, once, but it no longer leads to an entity.
    EXPECT_EQ(shownLive, std::vector<bool>{false});
}

}  // namespace
}  // namespace engine
