/*
 * Checks loading a font from a file, from bytes it takes over and from shared memory, and then the
 * metrics and bitmaps it yields. A load returns a font or an error text, so failures are tested as
 * plain values. Most checks compare two results, such as two sizes, two weights or two sources,
 * because exact pixel numbers depend on the font file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "unit/engine/TextTestFont.h"

namespace {

using engine::Font;
using texttest::TestFont;

TEST(FontTest, LoadsFromFileAndFromBytesWithTheSameMetrics) {
    std::ifstream in(texttest::kFontPath, std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened simply yields no bytes, so a missing test font stops here.
    ASSERT_FALSE(bytes.empty());
    auto fromBytes = Font::FromBytes(std::move(bytes));
    ASSERT_NE(fromBytes.font, nullptr) << fromBytes.error;

    const Font& fromFile = TestFont();
    EXPECT_FALSE(fromFile.FamilyName().empty());
    // Two fonts loaded from the same data are still distinct and have their own ids.
    EXPECT_NE(fromFile.Id(), fromBytes.font->Id());
    for (char32_t code : {U'A', U'g', U'中', U'，'}) {
        const auto a = fromFile.Glyph(code, 24);
        const auto b = fromBytes.font->Glyph(code, 24);
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.bearingY, b.bearingY);
    }
}

TEST(FontTest, AFontReadFromMemoryKeepsItsOwnerAlive) {
    std::ifstream in(texttest::kFontPath, std::ios::binary);
    auto bytes = std::make_shared<const std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>());
    // The first argument is the owner to keep alive, the second the view of the bytes to read.
    auto loaded = Font::FromMemory(bytes, *bytes);
    ASSERT_NE(loaded.font, nullptr) << loaded.error;
    bytes.reset();  // the font's reference is now the only one
    // Rasterising after the reset needs the font data again, which would be gone if the font had
    // kept only the view.
    const auto glyph = loaded.font->Rasterize(U'中', 24);
    EXPECT_GT(glyph.width, 0);
    EXPECT_EQ(glyph.width, TestFont().Rasterize(U'中', 24).width);

    EXPECT_EQ(Font::FromMemory(nullptr, std::span<const uint8_t>()).font, nullptr);
}

TEST(FontTest, ReportsFailuresAsValues) {
    const auto missing = Font::FromFile("/nonexistent/font.ttf");
    EXPECT_EQ(missing.font, nullptr);
    // The message has to name the path that failed.
    EXPECT_NE(missing.error.find("/nonexistent/font.ttf"), std::string::npos);

    const auto garbage = Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    EXPECT_EQ(garbage.font, nullptr);
    EXPECT_FALSE(garbage.error.empty());

    EXPECT_EQ(Font::FromBytes({}).font, nullptr);
}

TEST(FontTest, MetricsScaleWithPixelSize) {
    const Font& font = TestFont();
    EXPECT_TRUE(font.HasGlyph(U'中'));
    EXPECT_TRUE(font.HasGlyph(U'a'));

    const auto small = font.Line(16);
    const auto large = font.Line(32);
    EXPECT_GT(small.ascent, 0);
    EXPECT_GT(small.descent, 0);
    // The one pixel of slack leaves room for rounding.
    EXPECT_GE(small.lineHeight, small.ascent + small.descent - 1);
    // Twice the pixel size should give twice the line height, within rounding: a height of 23 at
    // size 16 allows 44 to 48 at 32.
    EXPECT_NEAR(large.lineHeight, 2 * small.lineHeight, 2);

    // An ideograph is one em wide; Latin letters are narrower.
    EXPECT_NEAR(font.Glyph(U'中', 32).advance, 32, 1);
    EXPECT_LT(font.Glyph(U'i', 32).advance, font.Glyph(U'中', 32).advance);
    // A space moves the pen but has no ink.
    EXPECT_EQ(font.Glyph(U' ', 32).width, 0);
}

TEST(FontTest, SynthesisedBoldIsWiderThanRegular) {
    const Font& font = TestFont();
    for (char32_t code : {U'a', U'中'}) {
        const auto regular = font.Glyph(code, 32);
        const auto bold = font.Glyph(code, 32, true);
        // Bold must always advance further, while the bitmap may keep its width.
        EXPECT_GT(bold.advance, regular.advance);
        EXPECT_GE(bold.width, regular.width);
    }
}

TEST(FontTest, RasterisedBitmapMatchesItsMetrics) {
    const Font& font = TestFont();
    for (bool bold : {false, true}) {
        const auto metrics = font.Glyph(U'字', 28, bold);
        const auto bitmap = font.Rasterize(U'字', 28, bold);
        // Glyph and Rasterize must agree in both weights, or text laid out with the one would not
        // fit the bitmaps of the other.
        EXPECT_EQ(bitmap.width, metrics.width);
        EXPECT_EQ(bitmap.height, metrics.height);
        EXPECT_EQ(bitmap.bearingX, metrics.bearingX);
        EXPECT_EQ(bitmap.bearingY, metrics.bearingY);
        // One byte per pixel, with no padding at the end of a row.
        ASSERT_EQ(bitmap.alpha.size(), static_cast<size_t>(bitmap.width * bitmap.height));
        // Ink is there, and a fully covered stroke reaches full alpha.
        EXPECT_EQ(*std::max_element(bitmap.alpha.begin(), bitmap.alpha.end()), 255);
    }
    const auto space = font.Rasterize(U' ', 28);
    // The product is zero as soon as either side is, so an empty bitmap may still report the
    // other.
    EXPECT_EQ(space.width * space.height, 0);
}

}  // namespace
