#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A picture in main memory: RGBA8 pixels, rows from top to bottom, no padding. The renderer
// uploads it when it is drawn, and again after its pixels were swapped; nothing here needs a GPU.
class Texture {
public:
    // pixels must hold width * height * 4 bytes; a mismatch leaves an empty 0 x 0 texture.
    Texture(int width, int height, std::vector<uint8_t> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<const uint8_t> Pixels() const { return m_pixels; }
    // The four channels of one pixel; x and y must lie inside the picture.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;

    // Exchanges the pixels with a buffer of the same size (a video's next frame) and counts a new
    // revision; false, with nothing changed, for a buffer of another size. Only between frames:
    // the renderer reads the pixels while it draws.
    bool SwapPixels(std::vector<uint8_t>& pixels);
    // Counts the swaps, so the renderer knows when to upload again.
    uint64_t Revision() const { return m_revision; }
    // Whether the GPU copy gets mipmaps (pictures seen small and slanted); a picture replaced every
    // frame goes without, for a cheaper upload.
    bool Mipmapped() const { return m_mipmapped; }
    void SetMipmapped(bool v) { m_mipmapped = v; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint64_t m_revision = 0;
    bool m_mipmapped = true;
};

}  // namespace engine
