/*
 * Drives UIFormManager through opening, covering, closing and reusing forms, and compares the
 * order of the hook calls with expected lists. Recording forms append "name.hook" strings to the
 * global g_hooks, and their prefabs are small JSON files written to a temporary folder. A first
 * OpenUIForm() only starts a load; Frame() lets the assets finish it and then updates the manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/forms/UIFormManager.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Global because the registry creates the components from prefab data, which leaves a test no
// place to hand in a recorder.
std::vector<std::string> g_hooks;

class Recording : public UIFormLogic {
public:
    void OnInit(const std::any& d) override { Note("init", d); }
    void OnOpen(const std::any& d) override {
        UIFormLogic::OnOpen(d);
        Note("open", d);
    }
    void OnClose(bool s, const std::any& d) override {
        UIFormLogic::OnClose(s, d);
        g_hooks.push_back(GetNode().Name() + ".close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        g_hooks.push_back(GetNode().Name() + ".pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        g_hooks.push_back(GetNode().Name() + ".resume");
    }
    void OnCover() override { g_hooks.push_back(GetNode().Name() + ".cover"); }
    void OnReveal() override { g_hooks.push_back(GetNode().Name() + ".reveal"); }
    void OnRecycle() override { g_hooks.push_back(GetNode().Name() + ".recycle"); }

private:
    // Data, when present, must be a std::string, since any_cast throws for another type. "x" gives
    // "A.init(x)", empty data gives "A.init".
    void Note(const char* hook, const std::any& d) {
        g_hooks.push_back(GetNode().Name() + "." + hook +
                          (d.has_value() ? "(" + std::any_cast<std::string>(d) + ")" : ""));
    }
};

class UIFormManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_hooks.clear();
        registry.Register<Recording>("Recording");
        // The process id keeps test programs that run side by side from deleting each other's
        // folder in TearDown().
        dir = std::filesystem::path(::testing::TempDir()) / ("forms_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "UI");
        std::ofstream(dir / "UI/A.prefab") << R"({"name": "A", "components": [{"type": "Recording"}]})";
        std::ofstream(dir / "UI/B.prefab") << R"({"name": "B", "components": [{"type": "Recording"}]})";
        // Loads as a prefab but carries no form logic, so opening it as a form has to fail.
        std::ofstream(dir / "UI/Plain.prefab") << R"({"name": "Plain"})";
        assets.AddRoot(dir);
        forms.AddUIGroup("Default", 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Frame() {
        // Assets go first, so that a load they finish can become an open form within the same
        // frame; the tests allow a single Frame() for it.
        assets.Update(++frame);
        forms.Update({});
    }
    // Declaration order matters: assets takes the registry, root comes from scene, and forms
    // refers to assets and root. Destruction runs in reverse, so the manager goes first.
    ComponentRegistry registry;
    std::filesystem::path dir;
    AssetDatabase assets{&registry};
    Scene scene;
    Node& root = scene.CreateRoot("UI");
    UIFormManager forms{assets, root};
    uint64_t frame = 0;
};

TEST_F(UIFormManagerTest, OpensAfterLoadingAndCoversWhatIsBelow) {
    const int a = forms.OpenUIForm("UI/A.prefab", "Default", 50, true, std::string("x"));
    EXPECT_TRUE(forms.IsLoadingUIForm("UI/A.prefab"));
    EXPECT_FALSE(forms.HasUIForm(a));
    Frame();
    EXPECT_TRUE(forms.HasUIForm(a));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.init(x)", "A.open(x)", "A.resume", "A.reveal"}));
    EXPECT_EQ(forms.GetUIForm(a)->DepthInUIGroup(), 1);

    g_hooks.clear();
    const int b = forms.OpenUIForm("UI/B.prefab", "Default");
    Frame();
    // B's own hooks run before A hears of it, and A is covered but not paused.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"B.init", "B.open", "B.resume", "B.reveal", "A.cover"}));
    EXPECT_EQ(forms.GetUIForm(b)->DepthInUIGroup(), 2);
    EXPECT_EQ(forms.GetUIForm(a)->DepthInUIGroup(), 1);

    g_hooks.clear();
    forms.CloseUIForm(b);
    // These hooks run inside CloseUIForm(), before the next Frame(). No recycle is recorded yet.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"B.cover", "B.pause", "B.close", "A.reveal"}));
    Frame();
    EXPECT_EQ(forms.PooledCount(), 1u);

    // The closed instance is reused at once, without a second init.
    g_hooks.clear();
    const int again = forms.OpenUIForm("UI/B.prefab", "Default");
    EXPECT_TRUE(forms.HasUIForm(again));
    EXPECT_EQ(g_hooks.front(), "B.open");
    EXPECT_EQ(forms.GetUIForm("UI/B.prefab")->SerialId(), again);
}

TEST_F(UIFormManagerTest, CloseWhileLoadingAndFailures) {
    std::vector<std::string> failures;
    forms.SetOpenFailureHandler(
        [&](int, const std::string& asset, const std::string&) { failures.push_back(asset); });
    const int a = forms.OpenUIForm("UI/A.prefab", "Default");
    // Closing cancels the pending load: no form may appear when the asset arrives, and the failure
    // handler is not told.
    forms.CloseUIForm(a);
    EXPECT_FALSE(forms.IsLoadingUIForm(a));
    forms.OpenUIForm("UI/Missing.prefab", "Default");
    forms.OpenUIForm("UI/Plain.prefab", "Default");
    // An unknown group is refused in the call itself with -1, adds no pending form and does not
    // reach the failure handler.
    EXPECT_EQ(forms.OpenUIForm("UI/A.prefab", "NoGroup"), -1);
    EXPECT_EQ(forms.Forms().size(), 2u);
    Frame();
    EXPECT_FALSE(forms.HasUIForm("UI/A.prefab"));
    EXPECT_EQ(failures, (std::vector<std::string>{"UI/Missing.prefab", "UI/Plain.prefab"}));
    // Child 0 is the node of the only group, so the Plain instance must not be left under it.
    EXPECT_EQ(root.Child(0)->ChildCount(), 0u) << "nothing half-opened";
}

}  // namespace
}  // namespace engine
