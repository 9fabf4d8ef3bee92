// The reference backend's moving pictures, as the player's decoder sees them.
#include <gtest/gtest.h>

#include "engine/video/VideoDecoder.h"
#include "server/clips/MovingPictureRender.h"

namespace engine {
namespace {

constexpr uint8_t kSkin[3] = {224, 172, 138};

// A grey photo with a skin-coloured disc of radius r around (cx, cy).
hall::server::RgbImage PhotoWithFace(int width, int height, int cx, int cy, int r) {
    hall::server::RgbImage photo(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool face = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            uint8_t* p = &photo.pixels[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = face ? kSkin[0] : 90;
            p[1] = face ? kSkin[1] : 96;
            p[2] = face ? kSkin[2] : 104;
        }
    }
    return photo;
}

struct FaceInFrame {
    double share = 0;  // of the frame's pixels
    double x = 0;      // centre, in frame fractions
    double y = 0;
};

FaceInFrame FindFace(const VideoFrame& frame) {
    FaceInFrame found;
    double count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = &frame.pixels[(static_cast<size_t>(y) * frame.width + x) * 4];
            if (std::abs(p[0] - kSkin[0]) + std::abs(p[1] - kSkin[1]) + std::abs(p[2] - kSkin[2]) < 40) {
                ++count;
                found.x += x;
                found.y += y;
            }
        }
    }
    if (count > 0) {
        found.share = count / (static_cast<double>(frame.width) * frame.height);
        found.x /= count * frame.width;
        found.y /= count * frame.height;
    }
    return found;
}

// Four seconds at 25 frames a second, the photo's aspect, zooming in on the face and drifting to it.
TEST(ServerClipTest, MovingPictureZoomsTowardsTheFace) {
    const auto photo = PhotoWithFace(480, 320, 150, 110, 50);
    std::string error;
    auto clip = hall::server::RenderMovingPicture(photo, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->width, 480);
    EXPECT_EQ(clip->height, 320);
    auto decoder = VideoDecoder::Open({clip->bytes.begin(), clip->bytes.end()}, 0, 0, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_NEAR(decoder->DurationSeconds(), 4.0, 0.05);
    VideoFrame frame;
    FaceInFrame first;
    FaceInFrame last;
    int frames = 0;
    VideoDecoder::Result result;
    while ((result = decoder->Next(frame, error)) == VideoDecoder::Result::Frame) {
        (frames == 0 ? first : last) = FindFace(frame);
        ++frames;
    }
    EXPECT_EQ(result, VideoDecoder::Result::End) << error;
    EXPECT_EQ(frames, 100);
    EXPECT_NEAR(first.share, 3.14159 * 50 * 50 / (480.0 * 320), 0.01);
    EXPECT_GT(last.share, first.share * 1.5);
    // The face starts left of and above the middle and ends nearer to it.
    EXPECT_LT(std::abs(last.x - 0.5), std::abs(first.x - 0.5));
    EXPECT_LT(std::abs(last.y - 0.5), std::abs(first.y - 0.5));
}

}  // namespace
}  // namespace engine
