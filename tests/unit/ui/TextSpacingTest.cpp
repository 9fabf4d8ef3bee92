/*
 * Checks the letter spacing effect, which moves each glyph of a finished layout to the right by
 * its index within its line times the spacing. Line does the underlying arithmetic on vertices,
 * six to a character. The effect tests lay out a text, modify a copy and compare the two glyph by
 * glyph.
 */
#include <gtest/gtest.h>

#include "ui/TextSpacing.h"
#include "unit/engine/TextTestFont.h"

namespace {

using engine::LayoutResult;
using engine::TextLayout;
using engine::TextSettings;
using hall::Line;
using hall::TextSpacing;
using texttest::TestFont;

TEST(LineTest, CountsSixVerticesPerCharacter) {
    const Line first(0, 4);
    EXPECT_EQ(first.StartVertexIndex(), 0);
    EXPECT_EQ(first.EndVertexIndex(), 23);
    EXPECT_EQ(first.VertexCount(), 24);
    // The first argument is a vertex index, the second a character count. The end is inclusive, so
    // an empty line ends one before its start: 24 + 0 * 6 - 1 = 23.
    const Line empty(24, 0);
    EXPECT_EQ(empty.EndVertexIndex(), 23);
    EXPECT_EQ(empty.VertexCount(), 0);
}

// Every glyph's x shift after the effect, per line.
std::vector<std::vector<float>> Shifts(const LayoutResult& before, const LayoutResult& after) {
    std::vector<std::vector<float>> shifts;
    for (const auto& line : before.lines) {
        // Added before the glyphs are read, so a blank line still yields an empty row.
        auto& row = shifts.emplace_back();
        for (uint32_t i = 0; i < line.glyphCount; ++i) {
            const auto& a = before.glyphs[line.firstGlyph + i];
            const auto& b = after.glyphs[line.firstGlyph + i];
            // The drawn area and the layout cell must move together, and only sideways.
            EXPECT_FLOAT_EQ(b.ink.x - a.ink.x, b.cell.x - a.cell.x);
            EXPECT_EQ(b.cell.y, a.cell.y);
            row.push_back(b.cell.x - a.cell.x);
        }
    }
    return shifts;
}

TEST(TextSpacingTest, SpreadsEachLineFromItsOwnFirstCharacter) {
    struct Case {
        const char* text;
        float width;  // 0: no wrapping
        float spacing;
        std::vector<std::vector<float>> shifts;
    };
    TextSettings natural;
    natural.fontSize = 20;
    const float threeWide = TextLayout::Layout(TestFont(), "一二三", natural).preferredWidth + 0.5f;
    // The index restarts after a line feed and after an automatic wrap alike. Tags do not count:
    // in "<b>ab</b>c" the c has index 2 and moves by 2 * 2.5 = 5.
    const Case cases[] = {
        {"abc\ndef", 0, 1, {{0, 1, 2}, {0, 1, 2}}},
        {"<b>ab</b>c\n\nd", 0, 2.5f, {{0, 2.5f, 5}, {}, {0}}},
        {"一二三四五", threeWide, 1, {{0, 1, 2}, {0, 1}}},
        {"abc", 0, 0, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings settings;
        settings.fontSize = 20;
        settings.width = c.width;
        const LayoutResult before = TextLayout::Layout(TestFont(), c.text, settings);
        LayoutResult after = before;
        TextSpacing effect;
        effect._textSpacing = c.spacing;
        effect.ModifyMesh(after);
        EXPECT_EQ(Shifts(before, after), c.shifts);
    }
}

TEST(TextSpacingTest, LeavesAnEmptyLayoutAlone) {
    LayoutResult empty = TextLayout::Layout(TestFont(), "", TextSettings{});
    TextSpacing().ModifyMesh(empty);
    EXPECT_TRUE(empty.glyphs.empty());
}

}  // namespace
