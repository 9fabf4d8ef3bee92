/*
 * Checks the debug window through its text and its frame bars, without drawing anything. The
 * fixture supplies the frame loop, procedures and forms the window reports on, and the tests then
 * advance frames or write log lines and read the result. They also cover the window's life: hidden
 * at first, fed by the log while it exists, and detached from the log once destroyed.
 */
#include <gtest/gtest.h>

#include "app/DebugWindow.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/data/Utf8.h"
#include "engine/forms/UIFormManager.h"
#include "engine/fsm/ProcedureManager.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace hall::app {
namespace {

// The least a procedure needs, a name, so that the window has a current procedure to show.
class Idle : public engine::ProcedureBase {
public:
    std::string Name() const override { return "ProcedureIdle"; }
};

class DebugWindowTest : public ::testing::Test {
protected:
    DebugWindowTest() {
        procedures.Add<Idle>();
        procedures.Start<Idle>();
    }
    engine::FrameLoop loop;
    engine::ProcedureManager procedures;
    engine::ComponentRegistry registry;
    engine::AssetDatabase assets{&registry};
    engine::Scene scene;
    // A reference into scene, so scene must be declared before it, and forms, which takes it,
    // after it.
    engine::Node& uiRoot = scene.CreateRoot("UI Form Instances");
    engine::UIFormManager forms{assets, uiRoot};
};

TEST_F(DebugWindowTest, OffAtStartThenShowsFramesProcedureMemoryAndTheLastLogLines) {
    DebugWindow window(uiRoot, {loop, procedures, forms});
    EXPECT_FALSE(window.Visible()) << "off by default";
    engine::Node* root = nullptr;
    for (size_t i = 0; i < uiRoot.ChildCount(); ++i) {
        if (uiRoot.Child(i)->Name() == "DebugWindow") {
            root = uiRoot.Child(i);
        }
    }
    // Stops the test here when the node is missing, since the lines below dereference it.
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->ActiveSelf());

    // Nine lines are logged while the window is hidden. The newest must be there once it is shown,
    // and the oldest must be gone, so at most eight are kept.
    engine::Log::Info("first line");
    for (int i = 0; i < 8; ++i) {
        engine::Log::Warning("line " + std::to_string(i));
    }
    // Ten frames of 25 ms: 40 frames per second, each bar half the graph.
    loop.Advance(10, 0.025f);
    window.SetVisible(true);
    EXPECT_TRUE(root->ActiveSelf());
    // No frame has run since the window was shown, so the text has to be up to date without
    // waiting for the next one.
    const std::string text = window.Text();
    EXPECT_NE(text.find("25.0 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("40.0 fps"), std::string::npos) << text;
    EXPECT_NE(text.find("ProcedureIdle"), std::string::npos) << text;
    EXPECT_NE(text.find("line 7"), std::string::npos) << text;
    EXPECT_EQ(text.find("first line"), std::string::npos) << "only the last lines stay";
    // A running process uses more than 1 MiB, so a reading of zero would fail here.
    EXPECT_GT(DebugWindow::MemoryInUse(), 1u << 20);
    EXPECT_NE(text.find(" MB"), std::string::npos);
    const auto bars = window.Bars();
    ASSERT_EQ(bars.size(), DebugWindow::kFrames);
    // The newest frame is at the back. 25 ms giving 0.5 means a full bar stands for 50 ms. With
    // ten frames played, the empty front also shows that kFrames is greater than ten.
    EXPECT_FLOAT_EQ(bars.back(), 0.5f);
    EXPECT_FLOAT_EQ(bars.front(), 0) << "frames not seen yet stand empty";

    window.Toggle();
    EXPECT_FALSE(window.Visible());
}

TEST_F(DebugWindowTest, LogLinesStillReachTheSinkAndTheWindowLetsGoOfTheLog) {
    // Declared outside the block so that it outlives the window and can record the line logged
    // after the window is gone.
    engine::ScopedLogCapture capture;
    {
        DebugWindow window(uiRoot, {loop, procedures, forms});
        engine::Log::Info("seen by both");
        EXPECT_NE(window.Text().find("seen by both"), std::string::npos);
    }
    // If the window were still attached to the log, this line would be delivered to a destroyed
    // object.
    engine::Log::Info("after the window");
    EXPECT_TRUE(capture.Contains("seen by both"));
    EXPECT_TRUE(capture.Contains("after the window"));
}

TEST_F(DebugWindowTest, ALongLogLineIsCutBetweenCharactersAndMarkedAsCut) {
    DebugWindow window(uiRoot, {loop, procedures, forms});
    std::string chinese = "x";  // one byte first: 90 bytes then fall inside a character
    for (int i = 0; i < 40; ++i) {
        chinese += "祭";
    }
    // The limit is 90 bytes, not counting the mark: 90 stay whole and 91 are cut. In the Chinese
    // line the "x" and 29 characters of 3 bytes make 88; the next character would end at byte 91,
    // so the cut falls back to 88.
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"short line", "short line"},
        {std::string(90, 'a'), std::string(90, 'a')},
        {std::string(91, 'b'), std::string(90, 'b') + "…"},
        {chinese, chinese.substr(0, 88) + "…"},
    };
    for (const auto& c : cases) {
        engine::Log::Info(c.line);
        const std::string text = window.Text();
        EXPECT_TRUE(engine::IsValidUtf8(text)) << c.line;
        // The newest log line ends the text. The leading line break makes the match cover the
        // whole line, so extra text in front of it would fail. The window is never shown here, yet
        // Text still answers.
        EXPECT_TRUE(text.ends_with("\n" + c.shown)) << text;
    }
}

}  // namespace
}  // namespace hall::app
