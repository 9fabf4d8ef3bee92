#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/Font.h"

namespace engine {

// Which glyph an atlas slot holds.
struct GlyphKey {
    uint32_t fontId = 0;
    char32_t code = 0;
    int pixelSize = 0;
    bool bold = false;

    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const;
};

// Where a glyph sits in the atlas, in texels, with the placement metrics of its bitmap.
struct AtlasGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
};

// Texture coordinates, 0..1, origin at the top left texel row.
struct AtlasUv {
    float u0 = 0;
    float v0 = 0;
    float u1 = 0;
    float v1 = 0;
};

// Packs rasterised glyphs into one 8-bit alpha texture, shelf by shelf. When a glyph does not fit the
// texture doubles in both directions; glyphs already placed keep their texel position, so a glyph's UVs
// must be read again (`Uv`) after `Generation` changes, and the renderer re-uploads the whole texture.
// A full CJK paragraph therefore grows the atlas instead of failing; only a glyph larger than the
// maximum size is refused.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 256, int maxSize = 8192);

    // The slot of the glyph, rasterising and packing it on first use; empty when it cannot fit.
    std::optional<AtlasGlyph> Get(const Font& font, char32_t code, int pixelSize, bool bold = false);
    std::optional<AtlasGlyph> Find(const GlyphKey& key) const;
    // Packs a bitmap under a key; an existing slot of the key is returned unchanged.
    std::optional<AtlasGlyph> Add(const GlyphKey& key, const GlyphBitmap& bitmap);

    AtlasUv Uv(const AtlasGlyph& glyph) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Bumped whenever the texture is resized; tells the renderer to re-upload and re-read UVs.
    uint32_t Generation() const { return m_generation; }
    // Bumped on every change of the pixels (new glyph or resize).
    uint32_t Revision() const { return m_revision; }
    size_t GlyphCount() const { return m_glyphs.size(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };

    // Finds room for a w×h box (padding included); false when the texture is full.
    bool Place(int width, int height, int& outX, int& outY);
    bool Grow();

    int m_width;
    int m_height;
    int m_maxSize;
    std::vector<uint8_t> m_pixels;
    std::vector<Shelf> m_shelves;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> m_glyphs;
    uint32_t m_generation = 0;
    uint32_t m_revision = 0;
};

}  // namespace engine
