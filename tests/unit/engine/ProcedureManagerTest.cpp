/*
 * Drives a ProcedureManager with two small procedures that write their callbacks into one global
 * trace, so a test can compare the whole order of calls in one go. First asks for Second on its
 * second update, which lets the tests pin down when the hand-over takes effect and how many frames
 * are logged for it. The rest covers typed data slots and a change to a procedure that was not
 * added. The trace outlives a test, so a test that compares it has to clear it first.
 */
#include "engine/fsm/ProcedureManager.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_trace;

class Second : public engine::ProcedureBase {
public:
    std::string Name() const override { return "Second"; }
    void OnEnter(engine::ProcedureManager&) override { g_trace.push_back("enter Second"); }
    void OnUpdate(engine::ProcedureManager&, const engine::FrameTime&) override {
        g_trace.push_back("update Second");
    }
};

class First : public engine::ProcedureBase {
public:
    std::string Name() const override { return "First"; }
    void OnInit(engine::ProcedureManager&) override { g_trace.push_back("init First"); }
    void OnEnter(engine::ProcedureManager&) override { g_trace.push_back("enter First"); }
    void OnUpdate(engine::ProcedureManager& fsm, const engine::FrameTime&) override {
        g_trace.push_back("update First");
        // The count is never reset, so the change is requested once: the first update makes it 1,
        // the second makes it 2, and a later one would step past 2.
        if (++updates == 2) {
            fsm.ChangeState<Second>();
        }
    }
    void OnLeave(engine::ProcedureManager&, bool shutdown) override {
        // The flag separates a hand-over from the manager shutting down; the expected trace below
        // holds only the hand-over form.
        g_trace.push_back(shutdown ? "shutdown First" : "leave First");
    }
    int updates = 0;
};

TEST(ProcedureManager, EntersOnceUpdatesEachFrameAndChangesOnTheSameFrame) {
    g_trace.clear();
    engine::ProcedureManager fsm;
    fsm.Add<First>();
    fsm.Add<Second>();
    fsm.Start<First>();
    engine::FrameTime time;
    fsm.Update(time);
    fsm.Update(time);
    // The change asked for inside the second Update has already happened when that call returns.
    // Second is entered in that frame, but its first update waits for the next one.
    EXPECT_EQ(fsm.CurrentName(), "Second");
    fsm.Update(time);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"init First", "enter First", "update First", "update First",
                                                 "leave First", "enter Second", "update Second"}));
    EXPECT_EQ(fsm.Find("First"), fsm.Get<First>());
}

TEST(ProcedureManager, DataSlotsKeepTheirTypeAndCanBeRemoved) {
    engine::ProcedureManager fsm;
    fsm.SetData("Short", int16_t{-7});
    fsm.SetData("Length", int32_t{123456});
    // This value needs more than 32 bits, so a slot that narrowed it would lose it.
    fsm.SetData("Total", int64_t{1} << 40);
    EXPECT_TRUE(std::holds_alternative<int16_t>(*fsm.GetData("Short")));
    EXPECT_EQ(std::get<int32_t>(*fsm.GetData("Length")), 123456);
    EXPECT_EQ(*fsm.GetInteger("Total"), int64_t{1} << 40);
    // Reading a 16-bit slot through GetInteger must widen it with its sign.
    EXPECT_EQ(*fsm.GetInteger("Short"), -7);
    EXPECT_TRUE(fsm.RemoveData("Length"));
    EXPECT_FALSE(fsm.HasData("Length"));
    EXPECT_FALSE(fsm.GetData("Length").has_value());
    EXPECT_FALSE(fsm.RemoveData("Length"));
}

TEST(ProcedureManager, ChangeToUnknownProcedureKeepsTheCurrentOne) {
    engine::ProcedureManager fsm;
    fsm.Add<Second>();
    fsm.Start<Second>();
    // First was not added to this manager, so there is nothing to change to.
    fsm.ChangeState<First>();
    EXPECT_EQ(fsm.CurrentName(), "Second");
}

}  // namespace

namespace {

// Start-up is measured from these lines: each procedure's frames, wall and CPU time.
TEST(ProcedureManager, HandOverLogsTheFramesTheProcedureStayed) {
    engine::ProcedureManager fsm;
    fsm.Add<First>();
    fsm.Add<Second>();
    engine::ScopedLogCapture log;
    fsm.Start<First>();
    engine::FrameTime time;
    // Frames 1 and 2 update First, which hands over during frame 2, hence the "2 frames" expected
    // below. Frame 3 already belongs to Second.
    for (uint64_t frame = 1; frame <= 3; ++frame) {
        time.frameCount = frame;
        fsm.Update(time);
    }
    EXPECT_TRUE(log.Contains("procedure First: 2 frames, ")) << log.Text();
    EXPECT_TRUE(log.Contains("; next Second")) << log.Text();
    EXPECT_FALSE(log.Contains("procedure Second")) << "Second has not handed over";
}

}  // namespace
