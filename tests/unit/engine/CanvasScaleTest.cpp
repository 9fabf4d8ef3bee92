#include "engine/render/CanvasScale.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasScaleTest, BlendsWidthAndHeightRatios) {
    struct Case {
        glm::vec2 drawable;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1},
        {{3840, 2160}, 0.5f, 2},
        {{960, 540}, 0.5f, 0.5f},
        // A tall phone held upright: width ratio 0.5625, height ratio 2.
        {{1080, 2160}, 0.5f, 1.0606602f},
        {{1080, 2160}, 0, 0.5625f},
        {{1080, 2160}, 1, 2},
        // Out-of-range weights count as their nearest end.
        {{1080, 2160}, 3, 2},
        // Nothing to scale to: no scaling rather than a division by zero.
        {{0, 720}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        engine::CanvasScale scaler;
        scaler.match = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.drawable), c.scale, 1e-4f) << c.drawable.x << "x" << c.drawable.y;
    }
}

TEST(CanvasScaleTest, CanvasFillsTheDrawableAtTheReferenceProportions) {
    engine::CanvasScale scaler;
    const glm::vec2 canvas = scaler.CanvasSize({2400, 1080});
    // Wider than the reference: the canvas grows wider, and a bit shorter, than 1920 x 1080.
    EXPECT_GT(canvas.x, 1920);
    EXPECT_LT(canvas.y, 1080);
    EXPECT_NEAR(canvas.x * scaler.ScaleFactor({2400, 1080}), 2400, 1e-2f);

    scaler.referenceSize = {1280, 720};
    EXPECT_NEAR(scaler.ScaleFactor({1280, 720}), 1, 1e-6f);
}

TEST(CanvasScaleTest, WindowPointsMapToCanvasUnitsOnDenseScreens) {
    engine::CanvasScale scaler;
    // A 960 x 540 window drawn at twice the density: the window's centre is the canvas centre.
    EXPECT_EQ(scaler.WindowToCanvas({480, 270}, {960, 540}, {1920, 1080}), glm::vec2(960, 540));
    EXPECT_EQ(scaler.WindowToCanvas({480, 270}, {960, 540}, {960, 540}), glm::vec2(960, 540));
    EXPECT_EQ(scaler.WindowToCanvas({960, 540}, {960, 540}, {3840, 2160}), glm::vec2(1920, 1080));
}

}  // namespace
