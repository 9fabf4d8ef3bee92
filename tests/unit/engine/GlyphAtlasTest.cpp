/*
 * Checks that the glyph atlas packs glyph bitmaps into one growing texture without losing, sharing
 * or overlapping slots wrongly. Glyphs are packed first and compared only after the texture has
 * grown, so a growth that moved or dropped earlier texels would show up as a mismatch. The
 * remaining tests cover what makes two glyphs distinct, blank glyphs, and bitmaps that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/text/GlyphAtlas.h"
#include "unit/engine/TextTestFont.h"

namespace {

using engine::AtlasGlyph;
using engine::GlyphAtlas;
using texttest::TestFont;

// The atlas texels under a glyph's UV rectangle equal the glyph's own bitmap.
void ExpectPixelsAt(const GlyphAtlas& atlas, const AtlasGlyph& glyph, const engine::GlyphBitmap& bitmap) {
    // UVs are fractions of the current texture size, so they are asked for at check time; a
    // rectangle kept from before a growth would point at other texels. Rounding recovers the whole
    // texel even when the float product lands just below it.
    const auto uv = atlas.Uv(glyph);
    const int x0 = static_cast<int>(std::lround(uv.u0 * static_cast<float>(atlas.Width())));
    const int y0 = static_cast<int>(std::lround(uv.v0 * static_cast<float>(atlas.Height())));
    // Sizes are asserted first because the loops below index the bitmap by them. A failed
    // assertion leaves only this helper, and the calling test carries on.
    ASSERT_EQ(static_cast<int>(std::lround(uv.u1 * static_cast<float>(atlas.Width()))) - x0, bitmap.width);
    ASSERT_EQ(static_cast<int>(std::lround(uv.v1 * static_cast<float>(atlas.Height()))) - y0, bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
        for (int col = 0; col < bitmap.width; ++col) {
            ASSERT_EQ(atlas.Pixels()[static_cast<size_t>((y0 + row) * atlas.Width() + x0 + col)],
                      bitmap.alpha[static_cast<size_t>(row * bitmap.width + col)]);
        }
    }
}

TEST(GlyphAtlasTest, GrowsForCjkAndKeepsEarlierGlyphsValid) {
    const engine::Font& font = TestFont();
    GlyphAtlas atlas(64);
    const std::u32string text =
        U"祖先牌位祭拜鲜花果品香烛长明灯思念币许愿灯笼评论点赞族谱家族世系简介户籍地址";
    std::vector<AtlasGlyph> placed;
    for (char32_t code : text) {
        auto glyph = atlas.Get(font, code, 32);
        ASSERT_TRUE(glyph.has_value());
        // Stored by value in text order, so placed[i] belongs to text[i] in the loops below.
        placed.push_back(*glyph);
    }
    EXPECT_GT(atlas.Generation(), 0u) << "the text should not fit the initial texture";
    EXPECT_GT(atlas.Width(), 64);
    // Repeated characters share one slot.
    EXPECT_EQ(atlas.GlyphCount(), std::set<char32_t>(text.begin(), text.end()).size());

    for (size_t i = 0; i < text.size(); ++i) {
        ExpectPixelsAt(atlas, placed[i], font.Rasterize(text[i], 32));
        // Asking again answers the same slot without packing anew.
        const auto again = atlas.Get(font, text[i], 32);
        EXPECT_EQ(again->x, placed[i].x);
        EXPECT_EQ(again->y, placed[i].y);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (text[i] == text[j]) {
                continue;
            }
            const auto& a = placed[i];
            const auto& b = placed[j];
            // Edges are half-open: a glyph at x 0 with width 10 and one at x 10 touch but do not
            // overlap, since 10 <= 10. Being clear on one axis is enough.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST(GlyphAtlasTest, KeysSeparateSizesBoldAndBlankGlyphs) {
    const engine::Font& font = TestFont();
    GlyphAtlas atlas(128);
    const auto regular = atlas.Get(font, U'中', 20);
    const auto bold = atlas.Get(font, U'中', 20, true);
    const auto larger = atlas.Get(font, U'中', 30);
    ASSERT_TRUE(regular && bold && larger);
    EXPECT_TRUE(regular->x != bold->x || regular->y != bold->y);
    EXPECT_GT(larger->height, regular->height);

    // Taken after the three visible glyphs are packed, so only the space could still change it.
    const uint32_t revision = atlas.Revision();
    const auto space = atlas.Get(font, U' ', 20);
    ASSERT_TRUE(space.has_value());
    EXPECT_EQ(space->width, 0);
    EXPECT_EQ(atlas.Revision(), revision) << "a blank glyph takes no texels";
}

TEST(GlyphAtlasTest, RefusesWhatCannotFitEvenAtMaximumSize) {
    GlyphAtlas atlas(32, 64);
    engine::GlyphBitmap huge;
    huge.width = 100;
    huge.height = 10;
    // 100 * 10 = 1000 bytes, so the buffer matches its claimed size and only the width, over the
    // maximum of 64, can cause the refusal.
    huge.alpha.assign(1000, 200);
    EXPECT_FALSE(atlas.Add({1, U'x', 100, false}, huge).has_value());
    // The atlas grew from 32 to its maximum before giving up.
    EXPECT_EQ(atlas.Width(), 64);

    engine::GlyphBitmap truncated;
    truncated.width = 4;
    truncated.height = 4;
    // A 4 x 4 bitmap needs 16 bytes and would fit easily; the 3 given are what gets it refused.
    truncated.alpha.assign(3, 1);
    EXPECT_FALSE(atlas.Add({1, U'y', 4, false}, truncated).has_value());
    EXPECT_EQ(atlas.GlyphCount(), 0u);
}

}  // namespace
