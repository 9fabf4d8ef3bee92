#include "engine/render/Texture.h"

#include <cassert>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> pixels) {
    const bool fits = width > 0 && height > 0 &&
                      pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (fits) {
        m_width = width;
        m_height = height;
        m_pixels = std::move(pixels);
    }
}

std::array<uint8_t, 4> Texture::PixelAt(int x, int y) const {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height);
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return {m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3]};
}

bool Texture::SwapPixels(std::vector<uint8_t>& pixels) {
    if (pixels.size() != m_pixels.size() || m_pixels.empty()) {
        return false;
    }
    m_pixels.swap(pixels);
    ++m_revision;
    return true;
}

}  // namespace engine
