#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A picture in main memory: RGBA8 pixels, rows from top to bottom, no padding. The renderer
// uploads it when it is drawn; nothing here needs a GPU.
class Texture {
public:
    // pixels must hold width * height * 4 bytes; a mismatch leaves an empty 0 x 0 texture.
    Texture(int width, int height, std::vector<uint8_t> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<const uint8_t> Pixels() const { return m_pixels; }
    // The four channels of one pixel; x and y must lie inside the picture.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
