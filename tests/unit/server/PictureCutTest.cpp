// Cutting one icon out of a picture of icons, as the demo's gift pictures are made.
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "server/pictures/ImageCodec.h"

namespace hall::server::test {
namespace {

TEST(PictureCut, APartIsCutFromTheTopLeftWithTransparencyOverTheGround) {
    // 3 x 2: red, green, clear / blue, half-clear white, black.
    const std::vector<uint8_t> rgba = {255, 0, 0,   255, 0,   255, 0,   255, 9, 9, 9, 0,
                                       0,   0, 255, 255, 255, 255, 255, 128, 0, 0, 0, 255};
    const auto png = ::test::EncodePng(3, 2, rgba);
    const std::string bytes(png.begin(), png.end());
    auto part = CutPicture(bytes, 1, 0, 2, 2, {100, 100, 100});
    ASSERT_TRUE(part);
    ASSERT_EQ(part->width, 2);
    ASSERT_EQ(part->height, 2);
    const std::vector<uint8_t> expected = {0, 255, 0, 100, 100, 100, 177, 177, 177, 0, 0, 0};
    EXPECT_EQ(part->pixels, expected);

    EXPECT_FALSE(CutPicture(bytes, 2, 0, 2, 1, {0, 0, 0})) << "a part reaching out of the picture";
    EXPECT_FALSE(CutPicture(bytes, -1, 0, 1, 1, {0, 0, 0}));
    EXPECT_FALSE(CutPicture("not a picture", 0, 0, 1, 1, {0, 0, 0}));
}

}  // namespace
}  // namespace hall::server::test
