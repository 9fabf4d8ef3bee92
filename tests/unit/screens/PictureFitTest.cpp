/*
 * Checks the size arithmetic for pictures: thumbnail addresses, filling or fitting a box, and
 * render target sizes. It all works from a width and a height, so no image is loaded. Where the
 * picture has no usable size, the whole picture or the full box is used instead.
 */
#include <gtest/gtest.h>

#include "screens/tablets/PictureFit.h"

namespace hall {
namespace {

TEST(PictureFit, ThumbnailsMakeTheShorterSide200) {
    struct Case {
        int width, height;
        const char* suffix;
    };
    // The shorter side becomes 200 and the other is scaled and cut to a whole number: 3 by 1000
    // gives 1000 * 200 / 3 = 66666.67, written as 66666.
    for (const Case c :
         {Case{3000, 2000, "h_200,w_300"}, Case{1000, 4000, "h_800,w_200"}, Case{200, 200, "h_200,w_200"},
          Case{3, 1000, "h_66666,w_200"}, Case{999, 333, "h_200,w_600"}}) {
        auto url = PictureFit::ThumbnailUrl("http://p/1?v=1", c.width, c.height);
        ASSERT_TRUE(url) << c.width << "x" << c.height;
        EXPECT_EQ(*url, std::string("http://p/1?v=1&x-oss-process=image/resize,m_lfit,") + c.suffix);
    }
}

TEST(PictureFit, APictureWithoutASizeIsFetchedWhole) {
    // One side that is zero or negative is enough to rule out a thumbnail, since no usable ratio
    // can come from it.
    for (auto [w, h] : {std::pair{0, 2000}, std::pair{3000, 0}, std::pair{0, 0}, std::pair{-5, 10}}) {
        EXPECT_FALSE(PictureFit::ThumbnailUrl("u", w, h));
        EXPECT_EQ(PictureFit::ThumbnailOrWhole("u", w, h), "u");
    }
}

TEST(PictureFit, CoverFillsTheBoxAndFitStaysInside) {
    // Cover takes the larger scale. 226 / 300 is about 0.75 and 255 / 200 is 1.275, so the width
    // becomes 300 * 1.275 = 382.5 and reaches beyond the box.
    const glm::vec2 tile = PictureFit::Cover({226, 255}, {300, 200});
    EXPECT_FLOAT_EQ(tile.y, 255);
    EXPECT_FLOAT_EQ(tile.x, 382.5f);
    const glm::vec2 tall = PictureFit::Cover({226, 255}, {200, 800});
    EXPECT_FLOAT_EQ(tall.x, 226);
    EXPECT_FLOAT_EQ(tall.y, 904);

    // FitInside takes the smaller scale: of 1536 / 3000 = 0.512 and 864 / 2000 = 0.432 the second
    // wins, and 3000 * 0.432 = 1296.
    const glm::vec2 wide = PictureFit::FitInside({1536, 864}, {3000, 2000});
    EXPECT_FLOAT_EQ(wide.x, 1296);
    EXPECT_FLOAT_EQ(wide.y, 864);
    const glm::vec2 flat = PictureFit::FitInside({1536, 864}, {4000, 1000});
    EXPECT_FLOAT_EQ(flat.x, 1536);
    EXPECT_FLOAT_EQ(flat.y, 384);
    EXPECT_EQ(PictureFit::FitInside({1536, 864}, {0, 0}), glm::vec2(1536, 864));
}

TEST(PictureFit, RenderTargetsAreWholePixelsInsideTheLargeView) {
    struct Case {
        int width, height, targetW, targetH;
    };
    // Smaller pictures are enlarged, as 1280 by 720 shows. Fractions are cut, not rounded: 999 *
    // 0.864 = 863.1 gives 863, and 3 * 1.536 = 4.6 gives 4.
    for (const Case c : {Case{1920, 1080, 1536, 864}, Case{1280, 720, 1536, 864}, Case{1000, 4000, 216, 864},
                         Case{3000, 2000, 1296, 864}, Case{4000, 1000, 1536, 384}, Case{999, 1000, 863, 864},
                         Case{1000, 3, 1536, 4}, Case{0, 720, 1536, 864}}) {
        EXPECT_EQ(PictureFit::RenderTargetSize(c.width, c.height), glm::ivec2(c.targetW, c.targetH))
            << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace hall
