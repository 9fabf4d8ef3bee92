#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: 8-bit RGBA, rows from the top, width * height * 4 bytes.
struct Texture {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

}  // namespace engine
