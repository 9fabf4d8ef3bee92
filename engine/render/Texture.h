#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels as the picture decoder made them, freed by it.
using DecodedPixels = std::unique_ptr<uint8_t, void (*)(void*)>;

// A picture in main memory: RGBA8 pixels, rows from top to bottom, no padding. The renderer
// uploads it when it is drawn, and again after its pixels were swapped; nothing here needs a GPU.
// A picture may instead be kept as its encoded file (PNG or JPEG): its pixels are decoded when
// first asked for, and given up again once the GPU holds them, so a picture that is only drawn
// does not sit in main memory as pixels too. Used from the main loop only.
class Texture {
public:
    // pixels must hold width * height * 4 bytes; a mismatch leaves an empty 0 x 0 texture.
    Texture(int width, int height, std::vector<uint8_t> pixels);
    // An encoded picture of a known size; pixels, when not null, are its decoded pixels already.
    static Texture Encoded(int width, int height, std::string encoded, DecodedPixels pixels);
    // A copy of an encoded picture decodes its own pixels when asked.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&&) noexcept = default;
    Texture& operator=(Texture&&) noexcept = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // An encoded picture is decoded here if it is not yet or no longer; empty when its bytes turn
    // out damaged. The span lasts until the pixels are swapped or released.
    std::span<const uint8_t> Pixels() const;
    // The four channels of one pixel; x and y must lie inside the picture.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;
    // Frees an encoded picture's pixels (the next Pixels() decodes them again); nothing for a
    // picture that has no other copy. The renderer calls it once it has uploaded them.
    void ReleasePixels() const;
    bool IsEncoded() const { return !m_encoded.empty(); }

    // Exchanges the pixels with a buffer of the same size (a video's next frame) and counts a new
    // revision; false, with nothing changed, for a buffer of another size or an encoded picture.
    // Only between frames: the renderer reads the pixels while it draws.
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
    // An encoded picture's decoded copy comes and goes without changing the picture, and its
    // bytes are dropped once they turn out damaged: both mutable.
    std::vector<uint8_t> m_pixels;
    mutable DecodedPixels m_decoded{nullptr, &std::free};
    mutable std::string m_encoded;
    uint64_t m_revision = 0;
    bool m_mipmapped = true;
};

}  // namespace engine
