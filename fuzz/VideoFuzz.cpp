// Clips are downloaded from wherever a picture record points; the decoder must refuse what it
// cannot read, stay inside its buffers and never hand out a frame of another size.
#include "engine/video/ffmpeg/FfmpegVideoDecoder.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto decoder = engine::FfmpegVideoDecoder::Open({data, data + size}, 32, 24, error);
    if (!decoder) {
        fuzz::Check(!error.empty(), "a refused clip gives no reason");
        return 0;
    }
    engine::VideoFrame frame;
    // A few frames are enough to reach the parsers; a long clip would only slow the run.
    for (int i = 0; i < 16; ++i) {
        const auto result = decoder->Next(frame, error);
        if (result != engine::VideoDecoder::Result::Frame) {
            fuzz::Check(result == engine::VideoDecoder::Result::End || !error.empty(),
                        "a failed frame gives no reason");
            break;
        }
        fuzz::Check(frame.width == 32 && frame.height == 24 && frame.pixels.size() == 32u * 24 * 4,
                    "a frame of another size");
        fuzz::Check(frame.time >= 0, "a frame before the clip's start");
    }
    return 0;
}
