/*
 * Holds a picture either as raw RGBA bytes or as an encoded string that is decoded into a cache
 * when its bytes are first read. A non-empty m_encoded picks the path: Pixels() then serves
 * m_decoded, filling it if needed, and ReleasePixels() empties it again. When decoding fails,
 * m_encoded is cleared, so the texture goes on as a raw one with no bytes but with its size kept.
 */
#include "engine/render/Texture.h"

#include <cassert>

#include "engine/render/ImageDecode.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> pixels) {
    // Both sides are widened before multiplying, so a large size does not overflow int; a 2 x 3
    // picture needs 2 * 3 * 4 = 24 bytes.
    const bool fits = width > 0 && height > 0 &&
                      pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (fits) {
        m_width = width;
        m_height = height;
        m_pixels = std::move(pixels);
    }
}

Texture::Texture(const Texture& other)
    : m_width(other.m_width),
      m_height(other.m_height),
      m_pixels(other.m_pixels),
      m_encoded(other.m_encoded),
      m_revision(other.m_revision),
      m_mipmapped(other.m_mipmapped) {}

Texture& Texture::operator=(const Texture& other) {
    // The copy is made in full and then moved in, so a failed allocation leaves this texture as it
    // was.
    if (this != &other) {
        *this = Texture(other);
    }
    return *this;
}

Texture Texture::Encoded(int width, int height, std::string encoded, DecodedPixels pixels) {
    Texture texture(0, 0, {});
    if (width > 0 && height > 0 && !encoded.empty()) {
        texture.m_width = width;
        texture.m_height = height;
        texture.m_encoded = std::move(encoded);
        texture.m_decoded = std::move(pixels);
    }
    return texture;
}

std::span<const uint8_t> Texture::Pixels() const {
    if (!IsEncoded()) {
        return m_pixels;
    }
    if (!m_decoded) {
        m_decoded =
            DecodePixels(std::span(reinterpret_cast<const uint8_t*>(m_encoded.data()), m_encoded.size()),
                         m_width, m_height);
        if (!m_decoded) {
            // Damaged bytes stay damaged: tried once, not on every draw.
            m_encoded.clear();
            return {};
        }
    }
    return {m_decoded.get(), static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4};
}

std::array<uint8_t, 4> Texture::PixelAt(int x, int y) const {
    assert(x >= 0 && x < m_width && y >= 0 && y < m_height);
    const auto pixels = Pixels();
    // In a picture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36. The check below also
    // covers a damaged picture, whose span is empty although its size is not.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    if (at + 3 >= pixels.size()) {
        return {0, 0, 0, 0};
    }
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

void Texture::ReleasePixels() const {
    m_decoded.reset();
}

bool Texture::SwapPixels(std::vector<uint8_t>& pixels) {
    if (IsEncoded() || pixels.size() != m_pixels.size() || m_pixels.empty()) {
        return false;
    }
    m_pixels.swap(pixels);
    ++m_revision;
    return true;
}

}  // namespace engine
