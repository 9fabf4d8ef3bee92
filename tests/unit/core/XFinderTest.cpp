/*
 * Checks the search for a component on a named node: depth first, a parent before its children,
 * starting with the start node itself. A failed search returns null and logs a line that differs
 * for a missing node and a missing component.
 */
#include <gtest/gtest.h>

#include "core/XFinder.h"
#include "engine/scene/Scene.h"

namespace hall {
namespace {

// The id tells which of the two nodes named "x" was found.
struct Mark : engine::Component {
    int id = 0;
};
// Added to no node, so a search for it can find the name but not the component.
struct Other : engine::Component {};

TEST(XFinderTest, DepthFirstPreOrderAndLogs) {
    engine::Scene scene;
    engine::Node& start = scene.CreateRoot("Start");
    start.AddComponent<Mark>().id = 1;
    engine::Node& first = start.CreateChild("a");
    // Hides the subtree holding the first "x", to show that inactive nodes are searched too.
    first.SetActive(false);
    first.CreateChild("x").AddComponent<Mark>().id = 2;
    start.CreateChild("x").AddComponent<Mark>().id = 3;

    EXPECT_EQ(XFinder::FindComponent_DFS<Mark>(start, "Start")->id, 1);
    EXPECT_EQ(XFinder::FindComponent_DFS<Mark>(start, "x")->id, 2) << "the earlier, hidden, subtree wins";
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(XFinder::FindComponent_DFS<Mark>(start, "missing"), nullptr);
        EXPECT_EQ(log.Text(), "cann't find child transform missing in Start\n");
    }
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(XFinder::FindComponent_DFS<Other>(start, "x"), nullptr);
        EXPECT_EQ(log.Text(), "Component is null, type = Other\n") << "no search past the first match";
    }
}

}  // namespace
}  // namespace hall
