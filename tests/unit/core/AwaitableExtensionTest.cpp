/*
 * Checks coroutine waits for a loaded asset, for a widget on a template and for a shown entity. A
 * test starts a routine, advances some frames and then looks at whether the code after co_await
 * ran and what it was given. A failed load or show never resumes the routine but ends it, whereas
 * an asset of the wrong kind resumes it with null. Entity waits are driven by events the test
 * fires on the bus. The waits keep static state, so the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "core/AwaitableExtension.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace hall {
namespace {

// Shows nothing itself: the test fires the outcome events.
class RecordingShower : public engine::IEntityShower {
public:
    // Keeps the id and asset name as proof that the request was made. The name is copied because a
    // string_view does not own its text.
    void ShowEntity(int entityId, std::string_view, std::string_view assetName, std::string_view) override {
        shown.emplace_back(entityId, std::string(assetName));
    }
    std::vector<std::pair<int, std::string>> shown;
};

class AwaitableExtensionTest : public testing::FormsFixture {
protected:
    // Resetting at both ends keeps a wait left by one test from being resumed by events of
    // another.
    AwaitableExtensionTest() { AwaitableExtension::ResetForTests(); }
    ~AwaitableExtensionTest() override { AwaitableExtension::ResetForTests(); }
    void File(const std::string& key, const std::string& bytes) { Layout(key, bytes); }
};

// Three outcomes are kept apart: the right kind gives the asset, a text asked for as a font
// resumes with null, and a missing file does not resume at all.
TEST_F(AwaitableExtensionTest, LoadAssetGivesTheAssetOnlyWhenItIsOfTheAskedKind) {
    File("Assets/GameMain/Fonts/SIMHEI.ttf", "font bytes");
    File("Assets/GameMain/Fonts/SIMHEI.txt", "not a font");
    struct Case {
        const char* key;
        bool resumes;
        bool font;
    };
    const Case cases[] = {
        {"Assets/GameMain/Fonts/SIMHEI.ttf", true, true},
        {"Assets/GameMain/Fonts/SIMHEI.txt", true, false},    // loads, but as a text: nothing
        {"Assets/GameMain/Fonts/missing.ttf", false, false},  // the load fails: the routine stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Needed beside the pointer, since null alone cannot tell a wrong kind from a routine that
        // never continued.
        bool resumed = false;
        std::shared_ptr<engine::FontAsset> got;
        // The coroutine reads its captures through this closure, so the closure must be a named
        // variable that lives until the routine has ended.
        auto routine = [&]() -> engine::Routine {
            got = co_await AwaitableExtension::AwaitLoadAsset<engine::FontAsset>(c.key);
            resumed = true;
        };
        // Created before the start so that an error logged right away is captured too.
        engine::ScopedLogCapture log;
        routines.Start(this, routine());
        Frames(3);
        EXPECT_EQ(resumed, c.resumes);
        EXPECT_EQ(got != nullptr, c.font);
        // Holds in the failing case as well: the routine has ended and is not left waiting.
        EXPECT_EQ(routines.Count(), 0u);
        if (!c.resumes) {
            EXPECT_FALSE(log.Text().empty()) << "a failed load logs its error";
        }
    }
}

// The widget must sit on the template's root. A template without one resumes with null, and a file
// that is no layout stops the routine.
TEST_F(AwaitableExtensionTest, LoadCompoentGivesTheWidgetOnTheTemplatesRoot) {
    Layout("Assets/GameMain/Perfabs/UI/Grid/GoodsGrid.prefab", R"({"name": "GoodsGrid", "rect": {},
        "components": [{"type": "Text", "text": "花篮"}]})");
    Layout("Assets/GameMain/Perfabs/UI/Grid/Plain.prefab", R"({"name": "Plain", "rect": {}})");
    File("Assets/GameMain/Perfabs/UI/Grid/Notes.txt", "no layout");
    struct Case {
        const char* key;
        bool resumes;
        const char* text;  // the template's label, or null for no widget
    };
    const Case cases[] = {
        {"Assets/GameMain/Perfabs/UI/Grid/GoodsGrid.prefab", true, "花篮"},
        {"Assets/GameMain/Perfabs/UI/Grid/Plain.prefab", true, nullptr},
        {"Assets/GameMain/Perfabs/UI/Grid/Notes.txt", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        bool resumed = false;
        std::shared_ptr<engine::Text> got;
        auto routine = [&]() -> engine::Routine {
            got = co_await AwaitableExtension::AwaitLoadCompoent<engine::Text>(c.key);
            resumed = true;
        };
        engine::ScopedLogCapture log;
        routines.Start(this, routine());
        Frames(3);
        EXPECT_EQ(resumed, c.resumes);
        // The null pointer in the row stands for no widget, and checking it first lets the block
        // below read the text.
        ASSERT_EQ(got != nullptr, c.text != nullptr);
        if (got) {
            EXPECT_EQ(got->GetText(), c.text);
            EXPECT_EQ(got->GetNode().Name(), "GoodsGrid");
        }
    }
}

TEST_F(AwaitableExtensionTest, ShowEntityWaitsForItsOwnIdOnly) {
    RecordingShower shower;
    engine::Node& fire = scene.CreateRoot("FireGoods");
    auto& label = fire.AddComponent<engine::Text>();
    engine::Text* got = nullptr;
    int steps = 0;
    auto routine = [&](int id) -> engine::Routine {
        // The id is a parameter, so it is copied into the coroutine and each started routine keeps
        // its own.
        got =
            co_await AwaitableExtension::AwaitShowEntity<engine::Text>(shower, id, "Goods", "Fire", "Goods");
        ++steps;
    };
    routines.Start(this, routine(101));
    // No frame has passed yet, so the show request must be made as soon as the routine starts.
    ASSERT_EQ(shower.shown.size(), 1u);
    EXPECT_EQ(shower.shown[0], std::make_pair(101, std::string("Fire")));

    // Id 102 arrives with the same node the routine would accept, leaving the id as the sole
    // reason to ignore it.
    bus.Fire(this, engine::ShowEntitySuccessEventArgs::Create(102, &fire));
    Frames(3);
    EXPECT_EQ(steps, 0) << "another entity's event leaves the wait pending";
    EXPECT_EQ(routines.Count(), 1u);

    bus.Fire(this, engine::ShowEntitySuccessEventArgs::Create(101, &fire));
    Frames(3);
    EXPECT_EQ(steps, 1);
    // The wait hands back the component on the shown node itself, not a copy.
    EXPECT_EQ(got, &label);

    // A failure for the awaited id ends the routine there.
    engine::ScopedLogCapture log;
    routines.Start(this, routine(103));
    bus.Fire(this, engine::ShowEntityFailureEventArgs::Create(103, "no such asset"));
    Frames(3);
    // Still 1 from the earlier success: the line after co_await was not reached for 103.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(routines.Count(), 0u);
    EXPECT_TRUE(log.Contains("no such asset"));
}

// One entity wait exists at a time. Starting 202 replaces the wait for 201, so both success events
// fire but only 202 is recorded.
TEST_F(AwaitableExtensionTest, NewShowEntityDropsThePendingWait) {
    RecordingShower shower;
    engine::Node& lamp = scene.CreateRoot("Lamp");
    lamp.AddComponent<engine::Text>();
    std::vector<int> resumed;
    auto routine = [&](int id) -> engine::Routine {
        co_await AwaitableExtension::AwaitShowEntity<engine::Text>(shower, id, "Goods", "Lamp", "Goods");
        resumed.push_back(id);
    };
    routines.Start(this, routine(201));
    routines.Start(this, routine(202));
    bus.Fire(this, engine::ShowEntitySuccessEventArgs::Create(201, &lamp));
    bus.Fire(this, engine::ShowEntitySuccessEventArgs::Create(202, &lamp));
    Frames(3);
    EXPECT_EQ(resumed, std::vector<int>{202});
    // Stops whatever is left of the dropped routine before the closure and the vector it refers to
    // go out of scope.
    routines.StopAll(this);
}

}  // namespace
}  // namespace hall
