#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Decoded pixels, 8-bit RGBA, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
