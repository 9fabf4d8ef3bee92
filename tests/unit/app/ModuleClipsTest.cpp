// The embedded backend's moving pictures come from the video module, loaded at the first order.
#include "app/ModuleClips.h"

#include <gtest/gtest.h>

#include "engine/video/VideoDecoder.h"

namespace {

TEST(ModuleClipsTest, TheVideoModuleMakesAClipThePlayerDecodesAndRefusesWhatItCannotAnimate) {
    // Yields a callable that returns a clip, or an empty value with the reason in error. It is
    // used for both a good and a bad picture.
    const auto render = hall::app::MovingPicturesFromVideoModule();
    hall::server::RgbImage photo(96, 64);
    std::fill(photo.pixels.begin(), photo.pixels.end(), uint8_t{120});
    std::string error;
    const auto clip = render(photo, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width, 96);
    EXPECT_EQ(clip->height, 64);

    // Opens the clip with the engine's own decoder, so the bytes must be playable and not merely
    // present.
    auto decoder =
        engine::VideoDecoder::Open(std::vector<uint8_t>(clip->bytes.begin(), clip->bytes.end()), 0, 0, error);
    ASSERT_TRUE(decoder) << error;
    engine::VideoFrame frame;
    EXPECT_EQ(decoder->Next(frame, error), engine::VideoDecoder::Result::Frame) << error;
    EXPECT_EQ(frame.width, 96);

    // Emptied so that the text checked below can only come from the second call, whose 8 x 8
    // picture is refused.
    error.clear();
    EXPECT_FALSE(render(hall::server::RgbImage(8, 8), error));
    EXPECT_NE(error.find("too small"), std::string::npos) << error;
}

}  // namespace
