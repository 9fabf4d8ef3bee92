/*
 * Feeds pointer presses, moves and releases to the UI event system and checks which node answers.
 * A ray finds the topmost node under the pointer, and a click or drag then goes to that node or to
 * an ancestor that handles it. The canvas, the scene, the event system and the helpers for placing
 * nodes and tapping come from the shared fixture.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class EventSystemTest : public testing::UiFixture {};

TEST_F(EventSystemTest, CanvasScalerMapsTheReferenceCanvasOntoTheWindow) {
    auto* scaler = canvasNode->GetComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 1);
    scaler->SetMatchWidthOrHeight(0);
    // With match 0 only the width counts: 960 / 1920 gives a scale of 0.5. The canvas is the
    // window divided by that scale, 1920 x 2160 units.
    scaler->Apply({960, 1080});
    EXPECT_FLOAT_EQ(scaler->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvasNode->Rect()->Size().x, 1920);
    EXPECT_FLOAT_EQ(canvasNode->Rect()->Size().y, 2160);
    // A stretched child covers the whole window.
    Node& full = canvasNode->CreateChild("full");
    full.AddComponent<RectTransform>().StretchToParent();
    const UIRect world = full.Rect()->WorldRect();
    // The child is 1920 x 2160 in canvas units; times 0.5 it is the window's 960 x 1080.
    EXPECT_NEAR(world.size.x, 960, 1e-3);
    EXPECT_NEAR(world.size.y, 1080, 1e-3);
    EXPECT_NEAR(world.min.x, 0, 1e-3);
}

TEST_F(EventSystemTest, ClickOnAButtonsLabelReachesTheButton) {
    Node& buttonNode = Rect(*canvasNode, "btn", {100, 100}, {200, 80});
    buttonNode.AddComponent<Image>();
    auto& button = buttonNode.AddComponent<Button>();
    Node& label = Rect(buttonNode, "label", {10, 10}, {100, 40});
    label.AddComponent<Text>().SetText("OK");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The label covers (110, 110) to (210, 150) and is hit first. It has no click handler, so the
    // tap has to travel up to the button.
    EXPECT_EQ(events.RaycastTop({130, 130}), &label);
    Tap({130, 130});
    EXPECT_EQ(clicks, 1);
    Tap({500, 500});
    EXPECT_EQ(clicks, 1) << "a tap beside it does nothing";

    button.SetInteractable(false);
    Tap({130, 130});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ACoveredNodeIsNotReached) {
    Node& under = Rect(*canvasNode, "under", {0, 0}, {400, 400});
    under.AddComponent<Image>();
    int clicks = 0;
    under.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    // Drawn later in the same canvas: on top.
    Node& cover = Rect(*canvasNode, "cover", {0, 0}, {200, 200});
    cover.AddComponent<Image>();
    // The point lies inside both nodes, but the cover takes the press and the button below gets no
    // click.
    events.PointerDown(0, Window({100, 100}));
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    EXPECT_FALSE(events.IsPointerOverGameObject(1)) << "only the pointer asked about counts";
    events.PointerUp(0, Window({100, 100}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(events.IsPointerOverGameObject()) << "a lifted pointer is forgotten";
    // Inside the 400-unit node but beyond the 200-unit cover.
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    // A higher sorting order wins over drawing order.
    cover.SetAsFirstSibling();
    // The cover is now drawn first and so lies underneath, which lets the button get the click.
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
    // Its own canvas with sorting order 5 lifts the cover above the button again, although it is
    // still the first sibling.
    auto& canvas = cover.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(5);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);

    // A cover that lets rays through, or is hidden, no longer blocks.
    cover.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // The cover still sorts on top, so this click shows that the ray passes through it.
    Tap({100, 100});
    EXPECT_EQ(clicks, 3);
    events.PointerMove(0, Window({1000, 1000}));
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ADragDoesNotClickAndGoesToTheNearestDragHandler) {
    // Sits on the area, while the item inside it has only a button, so a drag that starts on the
    // item must be passed up.
    struct Dragger : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
        int begins = 0, drags = 0, ends = 0;
        void OnBeginDrag(PointerEventData&) override { ++begins; }
        void OnDrag(PointerEventData&) override { ++drags; }
        void OnEndDrag(PointerEventData&) override { ++ends; }
    };
    Node& area = Rect(*canvasNode, "area", {0, 0}, {500, 500});
    area.AddComponent<Image>();
    auto& dragger = area.AddComponent<Dragger>();
    Node& item = Rect(area, "item", {0, 0}, {100, 100});
    item.AddComponent<Image>();
    int clicks = 0;
    item.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    events.PointerDown(0, Window({50, 50}));
    // Three units from the press, too little to start a drag.
    events.PointerMove(0, Window({53, 50}));
    EXPECT_EQ(dragger.begins, 0) << "below the threshold";
    events.PointerMove(0, Window({50, 90}));
    events.PointerMove(0, Window({50, 120}));
    events.PointerUp(0, Window({50, 60}));
    EXPECT_EQ(dragger.begins, 1);
    // The moves to 90 and 120 count, and so does the release, which comes at a new position.
    EXPECT_EQ(dragger.drags, 3);
    EXPECT_EQ(dragger.ends, 1);
    // The release is still over the item, so it is the drag that suppresses the click, not the
    // position.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, PressedNodeFreedBeforeReleaseIsSafe) {
    Node& b = Rect(*canvasNode, "b", {0, 0}, {100, 100});
    b.AddComponent<Image>();
    b.AddComponent<Button>();
    events.PointerDown(0, Window({50, 50}));
    b.Destroy();
    scene.EndOfFrame();
    // The pressed node is gone by now. The reference b must not be used any more, and the event
    // system has to manage without its target.
    events.PointerUp(0, Window({50, 50}));
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

}  // namespace
}  // namespace engine
