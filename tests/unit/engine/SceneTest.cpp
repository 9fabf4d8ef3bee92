/*
 * Checks the node tree of a scene: the order of component callbacks, deferred destruction, sibling
 * order, transforms and component lookup. Recorder components append a tagged word to one global
 * list, and the lifecycle test clears that list between steps so each comparison covers one step
 * only. Destruction is tested twice, once by calling the end of the frame by hand and once through
 * an attached frame loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FrameLoop.h"
#include "engine/scene/Euler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {
namespace {

// Shared by every Recorder, because the order of calls between different nodes matters. It
// outlives a single test, so SetUp clears it.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : m_tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(m_tag + ".Awake"); }
    void Start() override { g_calls.push_back(m_tag + ".Start"); }
    void Update(const FrameTime&) override { g_calls.push_back(m_tag + ".Update"); }
    void OnEnable() override { g_calls.push_back(m_tag + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(m_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_tag + ".OnDestroy"); }

private:
    std::string m_tag;
};

class Other : public Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Scene scene;
};

TEST_F(SceneTest, LifecycleRunsOnlyForLiveActiveNodesInOrder) {
    auto detached = std::make_unique<Node>("a");
    detached->AddComponent<Recorder>("a");
    // The child is switched off before it gets its Recorder, so adding the tree to the scene wakes
    // only "a".
    detached->CreateChild("b").SetActive(false);
    detached->Child(0)->AddComponent<Recorder>("b");
    EXPECT_TRUE(g_calls.empty()) << "a detached tree runs no lifecycle";

    Node& a = scene.AddRoot(std::move(detached));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    g_calls.clear();
    // Start comes just before a component's first Update and is not repeated in the second.
    scene.Update({});
    scene.Update({});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));

    g_calls.clear();
    // Awake was held back until this first activation. There is no "b.Start" in the list because
    // no Update runs before the parent is switched off, and that disables the parent before the
    // child.
    a.Child(0)->SetActive(true);
    a.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "a.OnDisable", "b.OnDisable"}));
    EXPECT_FALSE(a.Child(0)->ActiveInHierarchy());
    EXPECT_TRUE(a.Child(0)->ActiveSelf());

    g_calls.clear();
    // Enabling again does not repeat Awake. On destruction the child goes before its parent, each
    // with OnDisable before OnDestroy. The Update after Destroy adds no Start or Update entry, so
    // a node waiting for destruction is no longer updated.
    a.SetActive(true);
    a.Destroy();
    EXPECT_EQ(scene.RootCount(), 1u) << "destroy waits for the end of the frame";
    scene.Update({});
    scene.EndOfFrame();
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "b.OnEnable", "b.OnDisable", "b.OnDestroy",
                                                 "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheFrameLoopEnd) {
    FrameLoop loop;
    Scene attached;
    attached.Attach(loop);
    Node& root = attached.CreateRoot("root");
    Node& child = root.CreateChild("child");
    NodeRef ref = child.Ref();
    child.Destroy();
    EXPECT_TRUE(ref);
    // Advancing the loop reaches the end-of-frame step of the attached scene, which frees the
    // child and empties the reference to it.
    loop.Advance(1, 0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
    Node& root = scene.CreateRoot("root");
    Node& a = root.CreateChild("a");
    Node& b = root.CreateChild("b");
    Node& c = root.CreateChild("c");
    // The order becomes c, a, b, so a has index 1. Moving a to the end then gives c, b, a.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0), &c);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(2), &a);
    b.SetParent(c);
    EXPECT_EQ(b.Parent(), &c);
    EXPECT_EQ(b.Path(), "root/c/b");
    // b already sits below c, so this move would close a cycle in the tree.
    EXPECT_THROW(c.SetParent(b), std::logic_error);
}

TEST_F(SceneTest, WorldTransformComposesParents) {
    Node& root = scene.CreateRoot("root");
    root.SetLocalPosition({10, 0, 0});
    root.SetLocalEulerAngles({0, 90, 0});
    root.SetLocalScale({2, 2, 2});
    Node& child = root.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), the 90 degree turn
    // about y makes it (0, 0, -2), and the parent's position gives (10, 0, -2).
    const glm::vec3 p = child.Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, -2, 1e-4);
    child.SetPosition({0, 5, 0});
    EXPECT_NEAR(child.Position().y, 5, 1e-4);
    EXPECT_NEAR(child.EulerAngles().y, 90, 1e-3);
    // A world yaw of 0 under a parent turned by 90 needs a local yaw of -90, which is reported as
    // 270.
    child.SetEulerAngles({0, 0, 0});
    EXPECT_NEAR(child.LocalEulerAngles().y, 270, 1e-3);
}

TEST_F(SceneTest, EulerRoundTrips) {
    // Many angle triples describe the same rotation. These must come back as given, for example
    // 350 and not -10.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 180, 0), glm::vec3(350, 45, 5)}) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
}

TEST_F(SceneTest, ComponentLookup) {
    Node& root = scene.CreateRoot("root");
    Node& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    auto& inHidden = hidden.AddComponent<Other>();
    Node& shown = root.CreateChild("shown");
    auto& inShown = shown.AddComponent<Other>();
    EXPECT_EQ(root.GetComponent<Other>(), nullptr);
    // The hidden child comes first, so getting the shown one proves that inactive nodes are
    // skipped unless the argument is true.
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &inShown);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &inHidden);
    EXPECT_EQ(root.GetComponentsInChildren<Other>(true).size(), 2u);
    EXPECT_EQ(shown.GetComponentInParent<Other>(), &inShown);
    // Unlike a node's Destroy, this takes effect at once: the next lookup finds nothing without an
    // end of frame.
    shown.DestroyComponent(inShown);
    EXPECT_EQ(shown.GetComponent<Other>(), nullptr);
    EXPECT_EQ(TypeName<Other>(), "Other");
}

}  // namespace
}  // namespace engine
