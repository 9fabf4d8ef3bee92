/*
 * Draws one line of text into an RGB image with FreeType. The constructor opens the library and
 * the font once, and Draw decodes the UTF-8, measures the line in a first pass and blends the
 * glyphs in a second. If opening fails, the face stays null, so Ready is false and Draw returns at
 * once. Draw is const but changes the size and glyph slot of the shared face, so calls on one
 * object must not overlap.
 */
#include "server/pictures/PictureText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace hall::server {

namespace {

// Code points of UTF-8 text; a broken sequence ends the text (the texts are our own).
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xe  ? 3
                     : (byte >> 3) == 0x1e ? 4
                                           : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            break;
        }
        // The mask drops the length bits of the lead byte: 0x1f for two bytes, 0x0f for three,
        // 0x07 for four. E4 BD A0 starts as 4, becomes 0x13D and ends as 0x4F60.
        char32_t code = length == 1 ? byte : byte & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace

struct PictureText::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

PictureText::PictureText(const std::filesystem::path& fontFile) : m_Impl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&m_Impl->library) != 0) {
        m_Impl->library = nullptr;
        return;
    }
    if (FT_New_Face(m_Impl->library, fontFile.string().c_str(), 0, &m_Impl->face) != 0) {
        m_Impl->face = nullptr;
    }
}

PictureText::~PictureText() {
    if (m_Impl->face) {
        // The face belongs to the library, so it must be released before it.
        FT_Done_Face(m_Impl->face);
    }
    if (m_Impl->library) {
        FT_Done_FreeType(m_Impl->library);
    }
}

bool PictureText::Ready() const {
    return m_Impl->face != nullptr;
}

void PictureText::Draw(RgbImage& image, std::string_view text, int size, int cx, int cy, Rgb color) const {
    FT_Face face = m_Impl->face;
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
        return;
    }
    const std::vector<char32_t> codes = CodePoints(text);
    long width = 0;
    for (char32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0) {
            // Advances come in 1/64 pixel, so 832 is 13 pixels. The drawing pass moves the pen by
            // the same rounding, which keeps the line centred.
            width += face->glyph->advance.x >> 6;
        }
    }
    const long ascender = face->size->metrics.ascender >> 6;
    const long descender = face->size->metrics.descender >> 6;
    long penX = cx - width / 2;
    // The descender is negative: with 30 and -8 the baseline lies 11 below cy, and the line
    // reaches from cy - 19 to cy + 19.
    const long baseline = cy + (ascender + descender) / 2;
    for (char32_t code : codes) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const long y = baseline - glyph->bitmap_top + static_cast<long>(row);
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const long x = penX + glyph->bitmap_left + static_cast<long>(column);
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                    continue;
                }
                const unsigned coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
                const std::uint8_t target[3] = {color.r, color.g, color.b};
                for (int k = 0; k < 3; ++k) {
                    // Coverage 0 keeps the old value and 255 replaces it; 100 blended towards 200
                    // at coverage 51 gives 120.
                    p[k] = static_cast<std::uint8_t>((p[k] * (255 - coverage) + target[k] * coverage) / 255);
                }
            }
        }
        penX += glyph->advance.x >> 6;
    }
}

}  // namespace hall::server
