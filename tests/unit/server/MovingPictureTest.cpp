/*
 * Checks the clip size that MovingPictureSize picks for a photo against a table of sizes, and that
 * RenderMovingPicture fails with a reason for an image of 8 x 8. No clip is rendered to its end
 * here.
 */
#include "server/clips/MovingPictureRender.h"

#include <gtest/gtest.h>

namespace hall::server {
namespace {

// At most 720p, the photo's aspect, even sides, never enlarged.
TEST(MovingPictureTest, ClipSizeFitsTheAspectInside720p) {
    struct Case {
        int photoW, photoH, clipW, clipH;
    };
    // 4000 x 3000 is scaled by 720 / 3000 to 960 x 720, while a portrait may be up to 720 x 1280.
    // 300 x 201 is not scaled and only loses a row to become even. 1281 x 721 gives a width of
    // about 1279.2, which goes down to the even 1278.
    const Case cases[] = {
        {3000, 2000, 1080, 720}, {1000, 4000, 320, 1280}, {1920, 1080, 1280, 720}, {4000, 3000, 960, 720},
        {1080, 1920, 720, 1280}, {300, 201, 300, 200},    {128, 128, 128, 128},    {1281, 721, 1278, 720},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MovingPictureSize(c.photoW, c.photoH), std::make_pair(c.clipW, c.clipH))
            << c.photoW << "x" << c.photoH;
    }
}

TEST(MovingPictureTest, TinyPhotosAreRefused) {
    std::string error;
    EXPECT_FALSE(RenderMovingPicture(RgbImage(8, 8), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace hall::server
