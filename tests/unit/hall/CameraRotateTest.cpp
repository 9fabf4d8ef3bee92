/*
 * Plays events and touches into a CameraRotate on a scene camera and checks the position, angles
 * and size that result. Position events pick one of five entries in camInfos, action events switch
 * touch handling, and tween events run the flight to an offering and back. Gestures are made of
 * separate steps, and frames are run between them because zooms and flights take several frames to
 * finish. Most checks compare the camera with the entry it started from, through IsStartPosOrSize
 * or the expected numbers.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HallFixture.h"
#include "engine/scene/Camera.h"
#include "hall/CameraEvents.h"
#include "hall/CameraRotate.h"

namespace hall {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angles compared modulo a full turn.
float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    // Takes the shorter way round: 359 and 1 differ by 358, which gives 2.
    return std::min(d, 360 - d);
}

class CameraRotateTest : public testing::HallFixture {
protected:
    // Each entry holds a position, Euler angles, the orthographic flag, and a last number that is
    // the orthographic size when the flag is set and the field of view otherwise. Tests refer to
    // entries by index, so their order matters.
    CameraRotateTest() {
        camNode = &scene.CreateRoot("Main Camera");
        cam = &camNode->AddComponent<engine::Camera>();
        rotate = &camNode->AddComponent<CameraRotate>();
        rotate->camInfos = {
            {{0, 6, 30}, {8, 0, 0}, false, 60},  {{0, 5.5f, 36}, {5, 0, 0}, false, 50},
            {{0, 5, 34}, {12, 0, 0}, false, 55}, {{0, 8, 36}, {45, 0, 0}, true, 4.8f},
            {{0, 7, 33}, {40, 0, 0}, true, 5},
        };
        Frames(1);
    }
    // Runs one short frame after firing, so callers see the camera after an update while little
    // test time passes.
    void Fire(engine::GameEventArgs* args) {
        bus.Fire(nullptr, args);
        Frames(1, 0.01f);
    }
    // Brings the camera to entry 3, the orthographic view of size 4.8, then turns on buying and
    // touch handling. The offering tests start from this state.
    void OpenShop() {
        Fire(CameraPosEventArgs::Create(CamPos::BuyGoods));
        Fire(CameraBuyEventArgs::Create(true));
        Fire(CameraAcionEventArgs::Create(true));
    }
    // Press and release go in separate steps, so the finger is seen down in one and up in the
    // next.
    void Tap(glm::vec2 at) {
        Step([this, at] { touches.Press(0, at); });
        Step([this, at] { touches.Release(0, at); });
    }

    engine::Node* camNode = nullptr;
    engine::Camera* cam = nullptr;
    CameraRotate* rotate = nullptr;
};

TEST_F(CameraRotateTest, TabletViewAndOneFingerTurn) {
    Fire(CameraPosEventArgs::Create(CamPos::Tablet));
    Fire(CameraAcionEventArgs::Create(true));
    EXPECT_EQ(rotate->cCamInd, 1);
    EXPECT_TRUE(rotate->canMove);
    ExpectNear(camNode->LocalPosition(), {0, 5.5f, 36});
    EXPECT_FALSE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);

    Step([this] { touches.Press(0, {500, 500}); });
    Step([this] { touches.Move(0, {503, 500}); });
    const glm::vec3 euler = camNode->LocalEulerAngles();
    // Three pixels to the right turn the camera by 30 degrees, 10 a pixel, and the pitch stays at
    // the 5 degrees of the view.
    EXPECT_LT(AngleGap(euler.y, 30), 1e-2f);
    EXPECT_LT(AngleGap(euler.x, 5), 1e-2f);

    // Touches off: the turn is undone.
    Fire(CameraAcionEventArgs::Create(false));
    EXPECT_LT(AngleGap(camNode->LocalEulerAngles().y, 0), 1e-3f);
}

TEST_F(CameraRotateTest, NamedViewsSelectTheirEntries) {
    const std::pair<CamPos, int> cases[] = {{CamPos::Center, 0},
                                            {CamPos::Tablet, 1},
                                            {CamPos::Fire, 2},
                                            {CamPos::BuyGoods, 3},
                                            {CamPos::BuyFire, 4}};
    for (auto [pos, index] : cases) {
        Fire(CameraPosEventArgs::Create(pos));
        EXPECT_EQ(rotate->cCamInd, index);
        ExpectNear(camNode->LocalPosition(), rotate->camInfos[static_cast<size_t>(index)].Pos);
    }
    // No entry belongs to the value 9, so the last view chosen by the loop, index 4 with size 5,
    // has to stay in place.
    Fire(CameraPosEventArgs::Create(static_cast<CamPos>(9)));
    EXPECT_EQ(rotate->cCamInd, 4);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST_F(CameraRotateTest, OfferingViewDoubleTapZoomsAndPansWithinClamps) {
    OpenShop();
    // The widest size comes from the chosen entry, so zooming out ends at the 4.8 of this view.
    EXPECT_FLOAT_EQ(rotate->_maxSize, 4.8f);
    EXPECT_TRUE(rotate->IsStartPosOrSize());
    // At its own view a drag does nothing.
    Step([this] { touches.Press(0, {960, 540}); }, 0.5f);
    Step([this] { touches.Move(0, {1060, 640}); });
    Step([this] { touches.Release(0, {1060, 640}); });
    ExpectNear(camNode->LocalPosition(), {0, 8, 36});

    // Half a second is longer than the double-tap limit, so the release of the drag above cannot
    // pair with the first tap below.
    Frames(1, 0.5f);
    Tap({960, 540});
    Tap({960, 540});
    // Gives the zoom time to run down to size 1; the position has not changed by then, so the pan
    // below starts from the view's own place.
    Frames(10);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1);
    EXPECT_FALSE(rotate->IsStartPosOrSize());
    ExpectNear(camNode->LocalPosition(), {0, 8, 36});

    Frames(1, 0.5f);
    Step([this] { touches.Press(0, {960, 540}); });
    Step([this] { touches.Move(0, {1010, 590}); });
    Frames(1);
    // 50 pixels right and 50 down at 10 units a pixel: hard against the clamps.
    ExpectNear(camNode->LocalPosition(), {-5, 12, 36});
    // From (1010, 590) this is 110 pixels left and 190 up, far enough to reach the opposite
    // clamps. Together the two drags show x held within -5 to 5 and y within 6 to 12, with z
    // unchanged.
    Step([this] { touches.Move(0, {900, 400}); });
    Frames(1);
    ExpectNear(camNode->LocalPosition(), {5, 6, 36});
}

TEST_F(CameraRotateTest, DoubleTapNeedsTapsWithinAFifthOfASecond) {
    const std::pair<float, bool> cases[] = {{0.15f, true}, {0.25f, false}};
    for (auto [gap, zooms] : cases) {
        SCOPED_TRACE(gap);
        OpenShop();
        // A full second keeps the touches of the previous case from counting towards this double
        // tap.
        Frames(1, 1);
        Step([this] { touches.Press(0, {960, 540}); });
        // The release step lasts 0.10 s in the first case and 0.20 s in the second, which puts the
        // second tap on either side of the limit.
        Step([this] { touches.Release(0, {960, 540}); }, gap - 0.05f);
        Step([this] { touches.Press(0, {960, 540}); });
        Step([this] { touches.Release(0, {960, 540}); });
        Frames(10);
        // A pair of taps that comes too late leaves the view at its own size, 4.8.
        EXPECT_FLOAT_EQ(cam->orthographicSize, zooms ? 1.0f : 4.8f);
        Fire(CameraAcionEventArgs::Create(false));
    }
}

TEST_F(CameraRotateTest, PinchStopsAtTheSizeLimits) {
    OpenShop();
    // Spread far apart: zooms in down to the narrowest size.
    Step([this] { touches.Press(0, {900, 540}); });
    Step([this] { touches.Press(1, {1000, 540}); });
    Step([this] { touches.Move(1, {1900, 540}); });
    // The fingers go from 100 to 1000 pixels apart. At 200 pixels a unit that is 4.5, and 4.8 -
    // 4.5 = 0.3 is held at 1.
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 1);
    // Pinch together: out to the widest size.
    Step([this] { touches.Move(1, {901, 540}); });
    // From 1000 pixels apart to 1 is nearly 5 units outwards, and 1 + 5 is held at 4.8.
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, rotate->_maxSize);
    // A small pinch moves by pixels / 200.
    Step([this] { touches.Move(1, {1101, 540}); });
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 4.8f - 1.0f, 1e-4f);
}

TEST_F(CameraRotateTest, FollowFlightGoesToTheOfferingAndBack) {
    // The arrival state sets the height of the stop: -1 ends one unit higher than 1. At y 6 and z
    // 36 with a pitch of 45 degrees, the camera looks straight at (1, 2, 40), four down and four
    // ahead.
    const std::pair<int, glm::vec3> cases[] = {{-1, {1, 7, 36}}, {1, {1, 6, 36}}};
    for (auto [arrival, expected] : cases) {
        SCOPED_TRACE(arrival);
        OpenShop();
        Fire(CameraTweenEventArgs::Create({0, 0, 0}, 2, 0));
        // State 0 records the item's id but starts no flight; the flight waits for an arrival that
        // carries the same id.
        Fire(CameraTweenEventArgs::Create({1, 2, 40}, 0, 7));
        EXPECT_EQ(rotate->goodsID, 7);
        // A late arrival of another item is ignored.
        Fire(CameraTweenEventArgs::Create({1, 2, 40}, arrival, 8));
        EXPECT_FALSE(rotate->isTweenAction);
        Fire(CameraTweenEventArgs::Create({1, 2, 40}, arrival, 7));
        EXPECT_TRUE(rotate->isTweenAction);
        // The stages are checked in turn: the move is over after 13 frames, the zoom to size 1
        // after 8 more with the flight still marked as running, and the return to the starting
        // view within another 40.
        Frames(13);
        ExpectNear(camNode->LocalPosition(), expected);
        Frames(8);
        EXPECT_NEAR(cam->orthographicSize, 1, 1e-4f);
        EXPECT_LT(AngleGap(camNode->LocalEulerAngles().x, 45), 1e-2f);
        EXPECT_TRUE(rotate->isTweenAction);
        Frames(40);
        EXPECT_FALSE(rotate->isTweenAction);
        EXPECT_TRUE(rotate->IsStartPosOrSize());
    }
}

TEST_F(CameraRotateTest, SwitchingToTheFireOfferingCutsAFlightShort) {
    OpenShop();
    Fire(CameraTweenEventArgs::Create({1, 2, 40}, 0, 7));
    Fire(CameraTweenEventArgs::Create({1, 2, 40}, 1, 7));
    // Five frames leave the camera in mid-flight, since the move alone is given 13 frames in the
    // test above.
    Frames(5);
    ASSERT_TRUE(rotate->isTweenAction);
    Fire(CameraTweenEventArgs::Create({0, 0, 0}, 3, 0));
    EXPECT_FALSE(rotate->isTweenAction);
    EXPECT_FALSE(rotate->isEnterCameraAction);
    EXPECT_TRUE(rotate->IsStartPosOrSize());
    // Longer than a whole flight, so any part of the cancelled one that was still running would
    // show as a moved camera.
    Frames(60);
    EXPECT_TRUE(rotate->IsStartPosOrSize());
    // Following is off: a new show-off is not followed.
    Fire(CameraTweenEventArgs::Create({1, 2, 40}, 0, 9));
    Fire(CameraTweenEventArgs::Create({1, 2, 40}, 1, 9));
    EXPECT_FALSE(rotate->isTweenAction);
}

}  // namespace
}  // namespace hall
