/*
 * Opens a font face with FreeType and answers questions about its glyphs in whole or fractional
 * pixels. The three loaders end in Open, which gives each font a FreeType library of its own.
 * Queries share one face, which carries one current size and one glyph slot, so each sized query
 * sets the size first and copies its result out before the next load overwrites the slot. Line and
 * glyph metrics are cached; kerning and bitmaps are worked out on each call.
 */
#include "engine/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Numbers are not handed out again when a font is destroyed, so a cache keyed on them cannot
// mistake a new font at a reused address for the old one.
std::atomic<uint32_t> g_nextFontId{1};

float FromFixed26(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// Packs the character into the upper 32 bits, the size into the next 31 and bold into the lowest.
// Character 0x41 at size 16 in bold has the low half 16 * 2 + 1 = 33.
uint64_t GlyphKey(char32_t code, int pixelSize, bool bold) {
    return (static_cast<uint64_t>(code) << 32) | (static_cast<uint64_t>(pixelSize & 0x7FFFFFFF) << 1) |
           (bold ? 1u : 0u);
}

// Whole pixels a glyph's outline covers, as the rasteriser will fill them.
GlyphMetrics MetricsFromSlot(FT_GlyphSlot slot) {
    GlyphMetrics metrics;
    metrics.advance = FromFixed26(slot->advance.x);
    // A glyph without an outline, such as a space, keeps its advance and has an empty box.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) {
        return metrics;
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // Coordinates are in 1/64 pixel, so masking with ~63 rounds down and adding 63 first rounds
    // up. An outline from -10 to 70 becomes -64 to 128, which is a bearing of -1 and a width of 3
    // pixels.
    const FT_Pos left = box.xMin & ~63;
    const FT_Pos bottom = box.yMin & ~63;
    const FT_Pos right = (box.xMax + 63) & ~63;
    const FT_Pos top = (box.yMax + 63) & ~63;
    metrics.bearingX = static_cast<int>(left >> 6);
    metrics.bearingY = static_cast<int>(top >> 6);
    metrics.width = static_cast<int>((right - left) >> 6);
    metrics.height = static_cast<int>((top - bottom) >> 6);
    return metrics;
}

}  // namespace

Font::Font(FT_LibraryRec_* library, FT_FaceRec_* face, std::shared_ptr<const void> bytesOwner)
    : m_library(library), m_face(face), m_bytesOwner(std::move(bytesOwner)), m_id(g_nextFontId++) {}

Font::~Font() {
    // The face goes before the library that it belongs to. The bytes behind a memory face are a
    // member, released after this body, so they outlast the face.
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
}

Font::LoadResult Font::FromFile(const std::string& path, int faceIndex) {
    return Open(nullptr, {}, &path, faceIndex);
}

Font::LoadResult Font::FromBytes(std::vector<uint8_t> bytes, int faceIndex) {
    auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    // The view is made before the pointer is moved away. It stays valid because moving a
    // shared_ptr leaves the vector and its buffer where they are.
    const std::span<const uint8_t> view(*owned);
    return FromMemory(std::move(owned), view, faceIndex);
}

Font::LoadResult Font::FromMemory(std::shared_ptr<const void> owner, std::span<const uint8_t> bytes,
                                  int faceIndex) {
    if (!owner || bytes.empty()) {
        return {nullptr, "font data is empty"};
    }
    return Open(std::move(owner), bytes, nullptr, faceIndex);
}

Font::LoadResult Font::Open(std::shared_ptr<const void> bytesOwner, std::span<const uint8_t> bytes,
                            const std::string* path, int faceIndex) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return {nullptr, "cannot initialise FreeType"};
    }
    FT_Face face = nullptr;
    const FT_Error error =
        path != nullptr
            ? FT_New_Face(library, path->c_str(), faceIndex, &face)
            : FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), faceIndex, &face);
    if (error != 0) {
        FT_Done_FreeType(library);
        const std::string source = path != nullptr ? *path : std::string("font data");
        return {nullptr, "cannot open font " + source + " (FreeType error " + std::to_string(error) + ")"};
    }
    // Bitmap-only faces are refused, as metrics, bold and rendering here all work from outlines at
    // whatever size is asked for.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return {nullptr, "font is not scalable"};
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return {std::unique_ptr<Font>(new Font(library, face, std::move(bytesOwner))), {}};
}

std::string Font::FamilyName() const {
    return m_face->family_name != nullptr ? m_face->family_name : "";
}

bool Font::HasGlyph(char32_t code) const {
    return FT_Get_Char_Index(m_face, code) != 0;
}

bool Font::HasKerning() const {
    return FT_HAS_KERNING(m_face);
}

// Remembers the face's size to skip needless FreeType calls. Callers pass at least 1, so the
// initial 0 never matches and the first call sets the size.
void Font::SetSize(int pixelSize) const {
    if (pixelSize != m_currentSize) {
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelSize));
        m_currentSize = pixelSize;
    }
}

LineMetrics Font::Line(int pixelSize) const {
    pixelSize = std::max(pixelSize, 1);
    if (auto found = m_lineCache.find(pixelSize); found != m_lineCache.end()) {
        return found->second;
    }
    SetSize(pixelSize);
    const FT_Size_Metrics& size = m_face->size->metrics;
    // FreeType gives the descender as negative below the baseline; the sign is turned to make
    // descent positive.
    LineMetrics metrics{FromFixed26(size.ascender), -FromFixed26(size.descender), FromFixed26(size.height)};
    m_lineCache.emplace(pixelSize, metrics);
    return metrics;
}

bool Font::LoadGlyph(char32_t code, int pixelSize, bool bold) const {
    SetSize(pixelSize);
    // An unknown character gives index 0, the face's missing-glyph picture, so it still gets
    // metrics and a bitmap.
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return false;
    }
    if (bold) {
        // Changes the outline in the slot, so it has to come before anything measures or renders
        // it.
        FT_GlyphSlot_Embolden(m_face->glyph);
    }
    return true;
}

GlyphMetrics Font::Glyph(char32_t code, int pixelSize, bool bold) const {
    pixelSize = std::max(pixelSize, 1);
    const uint64_t key = GlyphKey(code, pixelSize, bold);
    if (auto found = m_glyphCache.find(key); found != m_glyphCache.end()) {
        return found->second;
    }
    GlyphMetrics metrics;
    if (LoadGlyph(code, pixelSize, bold)) {
        metrics = MetricsFromSlot(m_face->glyph);
    }
    // A glyph that failed to load is stored too, with zero metrics, and is not tried again.
    m_glyphCache.emplace(key, metrics);
    return metrics;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    if (!FT_HAS_KERNING(m_face)) {
        return 0;
    }
    SetSize(std::max(pixelSize, 1));
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, left), FT_Get_Char_Index(m_face, right),
                       FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return FromFixed26(delta.x);
}

GlyphBitmap Font::Rasterize(char32_t code, int pixelSize, bool bold) const {
    pixelSize = std::max(pixelSize, 1);
    GlyphBitmap bitmap;
    if (!LoadGlyph(code, pixelSize, bold) || FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return bitmap;
    }
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.bearingX = slot->bitmap_left;
    bitmap.bearingY = slot->bitmap_top;
    bitmap.alpha.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // A negative pitch means the rows are stored bottom-up.
        const unsigned char* line = source.pitch >= 0
                                        ? source.buffer + row * source.pitch
                                        : source.buffer + (bitmap.height - 1 - row) * (-source.pitch);
        // Rows in the source are pitch bytes apart, which may exceed the width; copying width
        // bytes each leaves the result tightly packed.
        std::copy_n(line, bitmap.width, bitmap.alpha.begin() + static_cast<ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

}  // namespace engine
