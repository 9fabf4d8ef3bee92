#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One decoded picture: RGBA8 rows from the top, tightly packed, and when it is due.
struct VideoFrame {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    double time = 0;      // seconds from the first frame of the clip
    double duration = 0;  // how long it stays on screen
};

}  // namespace engine
