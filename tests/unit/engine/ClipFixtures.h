#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "server/clips/ClipWriter.h"
#include "support/ClipServer.h"

namespace engine::testing {

// A clip whose frame i is a flat grey of level 40 + 6 * i, so a decoded frame tells its index.
inline std::string GreyRampClip(const char* container, const char* codec, int frames, int width = 320,
                                int height = 240, int fps = 25) {
    hall::server::ClipFormat format;
    format.container = container;
    format.codec = codec;
    format.width = width;
    format.height = height;
    format.framesPerSecond = fps;
    std::string clip;
    std::string error;
    const bool ok = hall::server::EncodeClip(
        format, frames,
        [](int index, hall::server::RgbImage& frame) {
            std::fill(frame.pixels.begin(), frame.pixels.end(), static_cast<uint8_t>(40 + 6 * index));
        },
        clip, error);
    EXPECT_TRUE(ok) << error;
    return clip;
}

inline int GreyRampIndex(uint8_t level) {
    return static_cast<int>(std::lround((level - 40) / 6.0));
}

}  // namespace engine::testing
