/*
 * Checks the text layout: where lines break, how big they are, where glyphs sit and how glyphs map
 * back to the markup. Expected widths and heights are measured with the same test font instead of
 * being written as numbers, so the checks hold for whatever metrics it has. Fixed examples come
 * first, and a final test lays out random markup and checks only rules that must hold for any
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/ui/text/RichText.h"
#include "unit/engine/TextTestFont.h"

namespace {

using engine::HorizontalAlign;
using engine::HorizontalOverflow;
using engine::LayoutResult;
using engine::TextLayout;
using engine::TextSettings;
using engine::VerticalAlign;
using texttest::LineTexts;
using texttest::TestFont;

constexpr int kSize = 20;

// A width of 0 puts no limit on the line even when wrapping: tests that pass 0 expect breaks only
// at line feeds.
TextSettings Settings(float width, HorizontalOverflow overflow = HorizontalOverflow::Wrap) {
    TextSettings settings;
    settings.fontSize = kSize;
    settings.width = width;
    settings.horizontalOverflow = overflow;
    return settings;
}

// Natural width of a one-line text at the test size.
float WidthOf(std::string_view text) {
    // Overflow mode keeps the text on one line, so its preferred width is the full width of that
    // text.
    return TextLayout::Layout(TestFont(), text, Settings(0, HorizontalOverflow::Overflow)).preferredWidth;
}

// The width is given as a sample text and not as a number, so a case reads as "as wide as these
// characters".
struct WrapCase {
    const char* name;
    std::string text;
    std::string fitsOnALine;  // the rectangle is this wide (plus a little)
    std::vector<std::string> lines;
};

class TextWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksWhereTheTextAllows) {
    const WrapCase& c = GetParam();
    // The extra 0.5 keeps rounding from pushing the sample text itself onto a second line. It is
    // too little for one more character.
    const auto layout = TextLayout::Layout(TestFont(), c.text, Settings(WidthOf(c.fitsOnALine) + 0.5f));
    EXPECT_EQ(LineTexts(layout), c.lines);
}

// A space stays at the end of its line even if it no longer fits, as after "remember". A Latin
// word moves down whole, so "中文hello" breaks before "hello" although "hel" would fit; only a word
// longer than a line is cut, as 4, 4 and 2 letters. Chinese text may break between any two
// characters, but a comma may not start a line, so "文" moves down with it and leaves "中" alone.
// Each line feed starts a line, even an empty one at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapTest,
    testing::Values(WrapCase{"latin_words",
                             "remember the ancestors well",
                             "remember",
                             {"remember ", "the ", "ancestors ", "well"}},
                    WrapCase{
                        "cjk_between_any_two", "中文字体排版测试", "中文字", {"中文字", "体排版", "测试"}},
                    WrapCase{"cjk_then_latin", "hello中文world", "hello中文", {"hello中文", "world"}},
                    WrapCase{"latin_then_cjk", "中文hello", "中文hel", {"中文", "hello"}},
                    WrapCase{"long_word_forced", "abcdefghij", "abcd", {"abcd", "efgh", "ij"}},
                    WrapCase{"no_comma_at_line_start", "中文，字", "中文", {"中", "文，", "字"}},
                    WrapCase{"line_feeds", "一\n\n二三", "一二三", {"一", "", "二三"}},
                    WrapCase{"trailing_line_feed", "ab\n", "ab", {"ab", ""}},
                    WrapCase{"tags_do_not_take_room",
                             "<color=#ff0000>中</color><color=red>文字</color>体",
                             "中文字",
                             {"中文字", "体"}},
                    WrapCase{"continuation_indent_kept",
                             "族谱名称:\n         张氏",
                             "族谱名称:",
                             {"族谱名称:", "         张氏"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(TextLayoutTest, NoWrapKeepsLinesWhole) {
    const std::string text = "a long line that would wrap\n第二行";
    const auto layout = TextLayout::Layout(TestFont(), text, Settings(40, HorizontalOverflow::Overflow));
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"a long line that would wrap", "第二行"}));
    // The line runs past the 40 wide rectangle and is not cut.
    EXPECT_GT(layout.lines[0].width, 40);
    // The preferred width is the natural one, wrapped or not.
    EXPECT_EQ(TextLayout::Layout(TestFont(), text, Settings(40)).preferredWidth, layout.preferredWidth);
    // The preferred width is that of the widest line, here the first.
    EXPECT_FLOAT_EQ(layout.preferredWidth, WidthOf("a long line that would wrap"));
}

TEST(TextLayoutTest, PreferredHeightGrowsWithLines) {
    const float lineHeight = TestFont().Line(kSize).lineHeight;
    // Room for three characters a line, so the texts below take 1, 2, 3 and 4 lines.
    const float width = WidthOf("一二三") + 0.5f;
    float previous = 0;
    for (const char* text : {"一", "一二三四", "一二三四五六七", "一二三四五六七\n八"}) {
        const auto layout = TextLayout::Layout(TestFont(), text, Settings(width));
        EXPECT_GT(layout.preferredHeight, previous) << text;
        EXPECT_FLOAT_EQ(layout.preferredHeight, lineHeight * static_cast<float>(layout.lines.size())) << text;
        previous = layout.preferredHeight;
    }
    EXPECT_EQ(TextLayout::Layout(TestFont(), "", Settings(width)).preferredHeight, 0);

    TextSettings spaced = Settings(width);
    spaced.lineSpacing = 1.5f;
    // Four characters take two lines, and the spacing factor scales both of them, including the
    // last.
    EXPECT_FLOAT_EQ(TextLayout::Layout(TestFont(), "一二三四", spaced).preferredHeight,
                    2 * 1.5f * lineHeight);
}

TEST(TextLayoutTest, LargerSizeTagMakesItsLineTaller) {
    const auto layout = TextLayout::Layout(TestFont(), "<size=40>大</size>小\n小", Settings(0));
    ASSERT_EQ(layout.lines.size(), 2u);
    // The tallest font size on a line sets its height, so the small glyph beside the big one does
    // not matter.
    EXPECT_FLOAT_EQ(layout.lines[0].height, TestFont().Line(40).lineHeight);
    EXPECT_FLOAT_EQ(layout.lines[1].height, TestFont().Line(kSize).lineHeight);
    // The second line starts where the taller first one ends, not at a fixed step.
    EXPECT_FLOAT_EQ(layout.lines[1].top, layout.lines[0].height);
    EXPECT_EQ(layout.glyphs[0].pixelSize, 40);
    EXPECT_EQ(layout.glyphs[1].pixelSize, kSize);
    // Both glyphs of the first line stand on one baseline.
    EXPECT_GT(layout.glyphs[0].ink.height, layout.glyphs[1].ink.height);
    // Ink is the drawn part of a glyph, and different characters reach slightly different depths,
    // hence the tolerance of 4 instead of an exact match.
    EXPECT_NEAR(layout.glyphs[0].ink.Bottom(), layout.glyphs[1].ink.Bottom(), 4);
}

TEST(TextLayoutTest, AlignsLinesInsideTheRectangle) {
    const float textWidth = WidthOf("祭拜 ab");
    const float lineHeight = TestFont().Line(kSize).lineHeight;
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float x;
        float top;
    };
    // Free space is rounded down to whole pixels. If the text were 70.5 wide, centring would give
    // floor(229.5 / 2) = 114 and right alignment floor(229.5) = 229.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, std::floor((300 - textWidth) / 2),
         std::floor((100 - lineHeight) / 2)},
        {HorizontalAlign::Right, VerticalAlign::Bottom, std::floor(300 - textWidth),
         std::floor(100 - lineHeight)},
    };
    for (const Case& c : cases) {
        TextSettings settings = Settings(300);
        settings.height = 100;
        settings.horizontalAlign = c.h;
        settings.verticalAlign = c.v;
        const auto layout = TextLayout::Layout(TestFont(), "祭拜 ab", settings);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
        // Glyph cells use the same rectangle coordinates as the lines, so alignment must have been
        // applied to both.
        EXPECT_FLOAT_EQ(layout.glyphs.front().cell.x, c.x);
        EXPECT_FLOAT_EQ(layout.glyphs.front().cell.y, c.top);
        // The right edge is a sum of many advances, so it is compared with a small tolerance.
        EXPECT_NEAR(layout.glyphs.back().cell.Right(), c.x + textWidth, 0.01);
    }
}

TEST(TextLayoutTest, CentredLinesAlignEachOnItsOwn) {
    TextSettings settings = Settings(WidthOf("一二三") + 0.5f);
    settings.horizontalAlign = HorizontalAlign::Center;
    const auto layout = TextLayout::Layout(TestFont(), "一二三四", settings);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Three characters leave 0.5 free, and floor(0.25) puts the first line at 0. The single
    // character on the second line has far more space, so it starts further right.
    EXPECT_LT(layout.lines[0].x, layout.lines[1].x);
    EXPECT_FLOAT_EQ(layout.lines[1].x, std::floor((settings.width - layout.lines[1].width) / 2));
}

TEST(TextLayoutTest, GlyphCellsTileEachLineLeftToRight) {
    const std::string markup =
        "<b>张三</b>祭拜了<color=#ff9d7f>李四, 王五</color> and more words 以及鲜花一束";
    const auto layout = TextLayout::Layout(TestFont(), markup, Settings(150));
    // Fewer lines would leave the checks between lines with little to compare.
    ASSERT_GT(layout.lines.size(), 2u);
    // Kerning shifts a glyph against its neighbour, so cells would no longer touch exactly.
    ASSERT_FALSE(TestFont().HasKerning()) << "the checks below assume no kerning pairs";
    for (const auto& line : layout.lines) {
        // Starts at 1 because each glyph is compared with the one before it on the same line.
        // Glyphs of all lines share one array, and firstGlyph is where this line begins.
        for (uint32_t i = 1; i < line.glyphCount; ++i) {
            const auto& previous = layout.glyphs[line.firstGlyph + i - 1];
            const auto& current = layout.glyphs[line.firstGlyph + i];
            EXPECT_FLOAT_EQ(current.cell.x, previous.cell.Right());
            EXPECT_GT(current.cell.x, previous.cell.x);
            EXPECT_EQ(current.cell.y, previous.cell.y);
            EXPECT_EQ(current.line, previous.line);
        }
    }
    // Lines are stacked without gaps or overlap.
    for (size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_FLOAT_EQ(layout.lines[i].top, layout.lines[i - 1].top + layout.lines[i - 1].height);
    }
}

TEST(TextLayoutTest, GlyphsPointBackIntoPlainTextAndMarkup) {
    const std::string markup = "<b>张</b>x\n<color=red>y</color>";
    const auto layout = TextLayout::Layout(TestFont(), markup, Settings(0));
    EXPECT_EQ(layout.plainText, "张x\ny");
    ASSERT_EQ(layout.glyphs.size(), 3u);  // the line feed has none
    // Indexes count characters of the plain text, not bytes. The line feed takes index 2 but has
    // no glyph, so "y" has 3.
    const uint32_t charIndex[] = {0, 1, 3};
    const char* source[] = {"张", "x", "y"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.glyphs[i].charIndex, charIndex[i]);
        // Offsets count bytes in the markup, tags included: "张" starts at 3 after "<b>" and is 3
        // bytes long, and "x" follows "</b>" at 10. The length covers the character alone, without
        // the tags around it.
        EXPECT_EQ(markup.substr(layout.glyphs[i].markupOffset, layout.glyphs[i].markupLength), source[i]);
    }
    EXPECT_TRUE(layout.glyphs[0].bold);
    EXPECT_EQ(layout.glyphs[2].color, (engine::TextColor{255, 0, 0, 255}));
    EXPECT_EQ(layout.glyphs[2].line, 1u);
}

TEST(TextLayoutTest, RangeBoxesGiveOneBoxPerLine) {
    const std::string markup = "前<color=red>一二三四五</color>后";
    // Three characters fit on a line, so the coloured run starts on the first line and ends on the
    // second.
    const auto layout = TextLayout::Layout(TestFont(), markup, Settings(WidthOf("一二三") + 0.5f));
    ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"前一二", "三四五", "后"}));
    // The range is given in bytes of the markup and excludes its end. "前" takes 3 bytes and the
    // opening tag 11, so it starts at 14, and five characters of 3 bytes end it at 29.
    const auto begin = static_cast<uint32_t>(markup.find("一"));
    const auto end = static_cast<uint32_t>(markup.find("</color>"));
    const auto boxes = TextLayout::RangeBoxes(layout, begin, end);
    // Glyphs 1 and 2 make the first box and glyphs 3 to 5 the second. "前" and "后" lie outside the
    // range, so the third line gets no box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].x, layout.glyphs[1].cell.x);
    EXPECT_FLOAT_EQ(boxes[0].Right(), layout.glyphs[2].cell.Right());
    EXPECT_FLOAT_EQ(boxes[1].x, layout.glyphs[3].cell.x);
    EXPECT_FLOAT_EQ(boxes[1].Right(), layout.glyphs[5].cell.Right());
    EXPECT_FLOAT_EQ(boxes[1].y, layout.lines[1].top);
    // An empty range covers no character and gives no box.
    EXPECT_TRUE(TextLayout::RangeBoxes(layout, end, end).empty());
}

// Markup assembled from random tag and text pieces, balanced or not, must always lay out consistently:
// each visible character exactly once, in order, pointing at its own bytes, and no line wider than the
// rectangle unless one character alone is.
TEST(TextLayoutTest, MarkupFromRandomPiecesLaysOutConsistently) {
    // Besides proper tags there are lone brackets, a tag that is never closed, unknown tags and
    // the byte 0xff, which is never valid in UTF-8.
    const std::vector<std::string> pieces = {
        "<b>",        "</b>", "<color=#ff0000>", "</color>", "<color=red>", "<size=30>", "</size>", "<",
        ">",          "a",    "word ",           " ",        "中",          "，",        "\n",      "\xff",
        "<a text=x>", "</a>", "<size=",          "=#"};
    // With a fixed seed this generator gives the same numbers on every platform, so a failing
    // round can be repeated.
    std::mt19937 random(20240601);
    constexpr float kWidth = 60;
    for (int round = 0; round < 400; ++round) {
        std::string markup;
        // Between 0 and 13 pieces, so empty markup is tried as well.
        const int count = static_cast<int>(random() % 14);
        for (int i = 0; i < count; ++i) {
            markup += pieces[random() % pieces.size()];
        }
        // Adds the markup to the message of any failure in this round.
        SCOPED_TRACE(markup);
        const auto rich = engine::RichText::Parse(markup);
        std::string reencoded;
        // End of the previous character in the markup. A later start is fine, since tags lie in
        // between, but an earlier one would mean overlap or wrong order.
        uint32_t nextOffset = 0;
        for (const auto& c : rich.chars) {
            engine::AppendUtf8(reencoded, c.code);
            ASSERT_GE(c.markupOffset, nextOffset);
            // A failed assertion ends the test here, so the decoding below never gets an offset
            // past the end.
            ASSERT_LE(c.markupOffset + c.markupLength, markup.size());
            // The bytes at the offset must decode to the very character the parser recorded. For
            // 0xff this means that both handle the bad byte alike.
            EXPECT_EQ(engine::DecodeUtf8At(markup, c.markupOffset).code, c.code);
            nextOffset = c.markupOffset + c.markupLength;
        }
        // The plain text is exactly the recorded characters encoded again, with no tag bytes left
        // in and nothing lost.
        EXPECT_EQ(reencoded, rich.plainText);

        const auto layout = TextLayout::Layout(TestFont(), markup, Settings(kWidth));
        EXPECT_EQ(layout.plainText, rich.plainText);
        const auto lineFeeds = static_cast<size_t>(std::count_if(
            rich.chars.begin(), rich.chars.end(), [](const engine::RichChar& c) { return c.code == U'\n'; }));
        // Every character has one glyph, except line feeds, which only end a line.
        ASSERT_EQ(layout.glyphs.size() + lineFeeds, rich.chars.size());
        uint32_t expectedFirst = 0;
        for (const auto& line : layout.lines) {
            // Each line must begin where the one before it ended. Together with the total after
            // the loop, this puts every glyph on exactly one line.
            EXPECT_EQ(line.firstGlyph, expectedFirst);
            expectedFirst += line.glyphCount;
            // Spaces are left out of the count, because a line with one visible character may also
            // carry spaces and still be too wide.
            const auto nonSpace = std::count_if(layout.glyphs.begin() + line.firstGlyph,
                                                layout.glyphs.begin() + line.firstGlyph + line.glyphCount,
                                                [](const engine::LaidOutGlyph& g) { return g.code != U' '; });
            EXPECT_TRUE(line.width <= kWidth + 0.01f || nonSpace == 1) << line.width;
        }
        EXPECT_EQ(expectedFirst, layout.glyphs.size());
        for (size_t i = 1; i < layout.glyphs.size(); ++i) {
            // Strictly rising indexes rule out repeated or swapped glyphs. Steps larger than 1 are
            // allowed, because line feeds leave gaps.
            EXPECT_GT(layout.glyphs[i].charIndex, layout.glyphs[i - 1].charIndex);
        }
    }
}

}  // namespace
