#include "engine/video/VideoDecoder.h"

#include <gtest/gtest.h>

#include "unit/engine/ClipFixtures.h"

namespace engine {
namespace {

using testing::GreyRampClip;
using testing::GreyRampIndex;

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

struct Encoded {
    const char* container;
    const char* codec;
};

class VideoDecoderFormats : public ::testing::TestWithParam<Encoded> {};

// Every frame comes out once, in order, at its time, scaled to the asked size; a rewind starts over.
TEST_P(VideoDecoderFormats, DecodesEveryFrameInOrderAtItsTime) {
    const int frames = 30;
    const std::string clip = GreyRampClip(GetParam().container, GetParam().codec, frames);
    std::string error;
    auto decoder = VideoDecoder::Open(Bytes(clip), 160, 90, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->SourceWidth(), 320);
    EXPECT_EQ(decoder->SourceHeight(), 240);
    EXPECT_NEAR(decoder->DurationSeconds(), 1.2, 0.05);
    EXPECT_NEAR(decoder->FrameDuration(), 0.04, 1e-6);
    for (int lap = 0; lap < 2; ++lap) {
        SCOPED_TRACE(lap);
        VideoFrame frame;
        int count = 0;
        VideoDecoder::Result result;
        while ((result = decoder->Next(frame, error)) == VideoDecoder::Result::Frame) {
            ASSERT_EQ(frame.width, 160);
            ASSERT_EQ(frame.height, 90);
            ASSERT_EQ(frame.pixels.size(), 160u * 90 * 4);
            EXPECT_NEAR(frame.time, count * 0.04, 1e-3);
            EXPECT_EQ(GreyRampIndex(frame.pixels[(45 * 160 + 80) * 4]), count);
            EXPECT_EQ(frame.pixels[3], 255);
            ++count;
        }
        EXPECT_EQ(result, VideoDecoder::Result::End) << error;
        EXPECT_EQ(count, frames);
        ASSERT_TRUE(decoder->Rewind(error)) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoDecoderFormats,
                         ::testing::Values(Encoded{"mp4", "mpeg4"}, Encoded{"webm", "libvpx"}),
                         [](const auto& info) { return std::string(info.param.container); });

// Decodes until the end or an error; never more frames than the clip holds.
VideoDecoder::Result DecodeAll(VideoDecoder& decoder, int& frames, std::string& error) {
    VideoFrame frame;
    VideoDecoder::Result result;
    frames = 0;
    while ((result = decoder.Next(frame, error)) == VideoDecoder::Result::Frame) {
        ++frames;
    }
    return result;
}

// Bytes that are no clip, or a clip cut short, are refused at open or end in an error, never in a
// clean end: the player must not present half a clip as played.
TEST(VideoDecoderTest, DamagedOrTruncatedClipsFail) {
    const std::string mp4 = GreyRampClip("mp4", "mpeg4", 25);
    const std::string webm = GreyRampClip("webm", "libvpx", 25);
    std::string noHeader = mp4;
    std::fill(noHeader.begin(), noHeader.begin() + 64, '\x7f');
    std::string png = "\x89PNG\r\n\x1a\n";
    png.resize(2000, 'x');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", std::string(5000, 'a')},
        {"a picture", png},
        {"mp4 without its header", noHeader},
        {"mp4 cut in half", mp4.substr(0, mp4.size() / 2)},
        {"mp4 cut before its index", mp4.substr(0, mp4.size() - 200)},
        {"webm cut in half", webm.substr(0, webm.size() / 2)},
        {"webm cut at the end", webm.substr(0, webm.size() - 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto decoder = VideoDecoder::Open(Bytes(c.bytes), 0, 0, error);
        if (!decoder) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        int frames = 0;
        EXPECT_EQ(DecodeAll(*decoder, frames, error), VideoDecoder::Result::Error);
        EXPECT_LT(frames, 25);
        EXPECT_FALSE(error.empty());
    }
}

// Bytes flipped inside the picture data: whatever the decoder makes of it, it ends and stays in
// bounds (the sanitizers watch).
TEST(VideoDecoderTest, CorruptedPictureDataEndsWithoutHarm) {
    const std::string mp4 = GreyRampClip("mp4", "mpeg4", 25);
    for (size_t step : {97u, 1009u}) {
        std::string damaged = mp4;
        for (size_t i = 200; i + 400 < damaged.size(); i += step) {
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
        }
        std::string error;
        auto decoder = VideoDecoder::Open(Bytes(damaged), 0, 0, error);
        if (decoder) {
            int frames = 0;
            DecodeAll(*decoder, frames, error);
            EXPECT_LE(frames, 25);
        }
    }
}

TEST(VideoDecoderTest, RefusesOutputSizesOutOfRange) {
    const std::string clip = GreyRampClip("mp4", "mpeg4", 5);
    for (auto [w, h] : {std::pair{-1, 10}, {10, 0}, {0, 10}, {5000, 100}}) {
        std::string error;
        EXPECT_FALSE(VideoDecoder::Open(Bytes(clip), w, h, error)) << w << "x" << h;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
