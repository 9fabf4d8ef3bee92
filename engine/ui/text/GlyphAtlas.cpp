/*
 * Keeps rasterised glyphs in one alpha texture and finds them again by font, character, size and
 * weight. Get looks in the map first and otherwise rasterises and hands the bitmap to Add, which
 * asks Place for room and calls Grow until there is some or the maximum size is reached. Slots are
 * stored in texels, so they survive growth, while Uv divides by the current size.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {

// Empty texels between glyphs so bilinear sampling never bleeds a neighbour in.
constexpr int kPadding = 1;

}  // namespace

size_t GlyphKeyHash::operator()(const GlyphKey& key) const {
    uint64_t h = key.fontId;
    h = h * 1000003u ^ key.code;
    h = h * 1000003u ^ static_cast<uint32_t>(key.pixelSize);
    h = h * 1000003u ^ (key.bold ? 1u : 0u);
    return static_cast<size_t>(h ^ (h >> 29));
}

// The height, the limit and the pixel count are derived from m_width, so it must stay declared
// first. A limit below the starting size is raised to it.
GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : m_width(std::max(initialSize, 16)),
      m_height(m_width),
      m_maxSize(std::max(maxSize, m_width)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0) {}

std::optional<AtlasGlyph> GlyphAtlas::Get(const Font& font, char32_t code, int pixelSize, bool bold) {
    const GlyphKey key{font.Id(), code, pixelSize, bold};
    if (auto found = Find(key)) {
        return found;
    }
    // A failed rasterisation comes back as an empty bitmap, which Add remembers as a blank glyph.
    return Add(key, font.Rasterize(code, pixelSize, bold));
}

std::optional<AtlasGlyph> GlyphAtlas::Find(const GlyphKey& key) const {
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::optional<AtlasGlyph> GlyphAtlas::Add(const GlyphKey& key, const GlyphBitmap& bitmap) {
    if (auto found = Find(key)) {
        return found;
    }
    // The copy below reads width times height bytes, so a shorter buffer is turned away first.
    if (bitmap.width < 0 || bitmap.height < 0 ||
        bitmap.alpha.size() < static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    // Blank glyphs (spaces) take no texels but are still remembered, so they are not rasterised again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        // The box includes a spare column and row, which stay zero. A glyph that is refused at the
        // maximum size is not remembered, and the growth made on the way remains.
        while (!Place(bitmap.width + kPadding, bitmap.height + kPadding, x, y)) {
            if (!Grow()) {
                return std::nullopt;
            }
        }
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.alpha.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        m_pixels.begin() + static_cast<ptrdiff_t>(y + row) * m_width + x);
        }
        ++m_revision;
    }
    const AtlasGlyph glyph{x, y, bitmap.width, bitmap.height, bitmap.bearingX, bitmap.bearingY};
    m_glyphs.emplace(key, glyph);
    return glyph;
}

bool GlyphAtlas::Place(int width, int height, int& outX, int& outY) {
    if (width > m_width || height > m_height) {
        return false;
    }
    // Best fit among the shelves tall enough: the least height wasted.
    Shelf* best = nullptr;
    for (Shelf& shelf : m_shelves) {
        if (shelf.height >= height && shelf.nextX + width <= m_width &&
            (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        // Shelves are appended from top to bottom, so the last one marks where free height begins:
        // a shelf at 12 of height 20 puts the next at 32.
        const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
        if (top + height > m_height) {
            return false;
        }
        m_shelves.push_back({top, height, 0});
        best = &m_shelves.back();
    }
    outX = best->nextX;
    outY = best->y;
    best->nextX += width;
    return true;
}

bool GlyphAtlas::Grow() {
    if (m_width >= m_maxSize && m_height >= m_maxSize) {
        return false;
    }
    const int width = std::min(m_width * 2, m_maxSize);
    const int height = std::min(m_height * 2, m_maxSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Rows are copied one by one because the row length changes: going from 256 to 512 wide, row 1
    // moves from offset 256 to 512. Existing shelves gain the new space on their right.
    for (int row = 0; row < m_height; ++row) {
        std::copy_n(m_pixels.begin() + static_cast<ptrdiff_t>(row) * m_width, m_width,
                    pixels.begin() + static_cast<ptrdiff_t>(row) * width);
    }
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    ++m_generation;
    ++m_revision;
    return true;
}

// A glyph at x 64 has u0 = 0.25 in a texture 256 wide and 0.125 once it is 512 wide, so results
// must not be kept across growth.
AtlasUv GlyphAtlas::Uv(const AtlasGlyph& glyph) const {
    const auto w = static_cast<float>(m_width);
    const auto h = static_cast<float>(m_height);
    return {static_cast<float>(glyph.x) / w, static_cast<float>(glyph.y) / h,
            static_cast<float>(glyph.x + glyph.width) / w, static_cast<float>(glyph.y + glyph.height) / h};
}

}  // namespace engine
