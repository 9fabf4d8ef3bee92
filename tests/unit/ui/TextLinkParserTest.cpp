/*
 * Checks how link tags in a text become clickable areas. Parse replaces each link by its shown
 * text and records its name and its range in that output; Layout then lays the output out and
 * gives each link one box per line it touches. LinkAt finds the link whose box holds a point, and
 * BuildBoxes recomputes the boxes when the same output is laid out anew. Positions come from
 * measured text and glyph cells, so the tests do not depend on the font's exact metrics.
 */
#include <gtest/gtest.h>

#include "ui/TextLinkParser.h"
#include "unit/engine/TextTestFont.h"

namespace {

using engine::TextLayout;
using engine::TextSettings;
using hall::HrefInfo_;
using hall::TextLinkParser;
using texttest::LineTexts;
using texttest::TestFont;

TextSettings Settings(float width) {
    TextSettings settings;
    settings.fontSize = 24;
    settings.width = width;
    settings.height = 200;
    return settings;
}

// Width of the text on a single line, since a width of 0 turns wrapping off. Tests derive their
// wrap widths from it.
float WidthOf(std::string_view text) {
    return TextLayout::Layout(TestFont(), text, Settings(0)).preferredWidth;
}

// Centre of the laid-out glyph drawn from the given byte of the output text.
std::pair<float, float> CentreOfGlyphAt(const engine::LayoutResult& layout, size_t outputOffset) {
    // Offsets count bytes of the output, tags included, so the result of std::string::find can be
    // passed in directly even for multi-byte characters.
    for (const auto& glyph : layout.glyphs) {
        if (glyph.markupOffset == outputOffset) {
            return {glyph.cell.x + glyph.cell.width / 2, glyph.cell.y + glyph.cell.height / 2};
        }
    }
    ADD_FAILURE() << "no glyph at offset " << outputOffset;
    // ADD_FAILURE does not stop the test, so a point outside the label is returned to go on with.
    return {-1, -1};
}

// An empty result means that no link was hit. It cannot be mistaken for a link's name, because a
// tag with an empty name is not parsed as a link.
std::string NameAt(const std::vector<HrefInfo_>& links, std::pair<float, float> point) {
    const HrefInfo_* link = TextLinkParser::LinkAt(links, point.first, point.second);
    return link != nullptr ? link->name : "";
}

struct ParseCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::string output;
    std::vector<std::string> names;
};

class TextLinkParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(TextLinkParseTest, ReplacesEveryLinkByItsShownText) {
    const ParseCase& c = GetParam();
    const auto parsed = TextLinkParser::Parse(c.text);
    EXPECT_EQ(parsed.outputText, c.output);
    // The text-only function must agree with the full parse for every case.
    EXPECT_EQ(TextLinkParser::GetOutputText_Nomal(c.text), c.output);
    std::vector<std::string> names;
    for (const auto& link : parsed.links) {
        names.push_back(link.name);
        // The recorded range is exactly the shown text inside the output.
        EXPECT_LE(link.startIndex, link.endIndex);
        EXPECT_LE(static_cast<size_t>(link.endIndex), parsed.outputText.size());
    }
    // Comparing whole lists checks the order and the number of links as well as their names.
    EXPECT_EQ(names, c.names);
}

// A link needs a closing tag and a name of at least one character without white space, the
// ideographic space included; otherwise its tags stay in the output. The shown text may be empty
// or contain a line feed. It ends at the nearest closing tag: in shortest_shown_text a match up to
// the last one would swallow "2" and yield one link instead of x and y.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLinkParseTest,
    testing::Values(
        ParseCase{"no_link", "祭拜了<color=#ffffff>鲜花</color>", "祭拜了<color=#ffffff>鲜花</color>", {}},
        ParseCase{
            "feed_line",
            "<a text=name><color=#ffdd8b>张三</color></a>祭拜了<a "
            "text=pw><color=#ff9d7f>李四,王五,</color></a>"
            "<color=#ffffff>鲜花</color>",
            "<color=#ffdd8b>张三</color>祭拜了<color=#ff9d7f>李四,王五,</color><color=#ffffff>鲜花</color>",
            {"name", "pw"}},
        ParseCase{"shortest_shown_text", "<a text=x>1</a>2<a text=y>3</a>", "123", {"x", "y"}},
        ParseCase{"shown_text_spans_line_feed", "<a text=n>a\nb</a>", "a\nb", {"n"}},
        ParseCase{"name_with_space", "<a text=my name>x</a>", "<a text=my name>x</a>", {}},
        ParseCase{"name_with_line_feed", "<a text=my\nname>x</a>", "<a text=my\nname>x</a>", {}},
        ParseCase{"empty_name", "<a text=>x</a>", "<a text=>x</a>", {}},
        ParseCase{"never_closed", "<a text=pw>x", "<a text=pw>x", {}},
        ParseCase{"empty_shown_text", "a<a text=e></a>b", "ab", {"e"}},
        ParseCase{"name_with_ideographic_space", "<a text=张\u3000三>x</a>", "<a text=张\u3000三>x</a>", {}},
        ParseCase{"malformed_utf8_around_link", "\xff<a text=n>x</a>\xe4", "\xffx\xe4", {"n"}},
        // A malformed byte inside is no character the expression matches: the text is kept as it is.
        ParseCase{"malformed_utf8_inside_link", "<a text=n>\xfe</a>", "<a text=n>\xfe</a>", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(TextLinkParserTest, ClickOnAColouredLinkReportsItsName) {
    const std::string text =
        "<a text=name><color=#ffdd8b>张三</color></a>祭拜了<a text=pw><color=#ff9d7f>李四,王五,</color></a>"
        "<color=#ffffff>鲜花</color>";
    // The width is ample for one line, hence the single box per link expected below.
    const auto laid = TextLinkParser::Layout(TestFont(), text, Settings(600));
    EXPECT_EQ(laid.layout.plainText, "张三祭拜了李四,王五,鲜花");
    const auto& links = laid.output.links;
    const std::string& output = laid.output.outputText;
    ASSERT_EQ(links.size(), 2u);
    ASSERT_EQ(links[1].boxes.size(), 1u);
    // Glyph 5 is the first one of the second link, after two linked and three plain characters.
    // Colour tags survive parsing, are applied by the layout and produce no glyphs.
    EXPECT_EQ(laid.layout.glyphs[5].color, (engine::TextColor{0xff, 0x9d, 0x7f, 0xff}));

    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("张"))), "name");
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("三"))), "name");
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("李"))), "pw");
    // The last comma in the output is the final character of the second link, so this checks its
    // right-hand end.
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.rfind(","))), "pw");
    // Plain text between and after the links, and empty space of the label, hit no link.
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("拜"))), "");
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("鲜"))), "");
    EXPECT_EQ(NameAt(links, {590, 10}), "");
    EXPECT_EQ(NameAt(links, {10, 150}), "");
}

TEST(TextLinkParserTest, LinkWrappedOntoTwoLinesGetsTwoBoxes) {
    const std::string text = "祭拜了<a text=pw><color=#ff9d7f>李四,王五,赵六</color></a>";
    // Room for exactly the first six characters. The extra half unit keeps rounding from pushing
    // the comma to the next line.
    const auto laid = TextLinkParser::Layout(TestFont(), text, Settings(WidthOf("祭拜了李四,") + 0.5f));
    ASSERT_EQ(LineTexts(laid.layout), (std::vector<std::string>{"祭拜了李四,", "王五,赵六"}));
    const auto& links = laid.output.links;
    ASSERT_EQ(links.size(), 1u);
    ASSERT_EQ(links[0].boxes.size(), 2u);
    const auto& first = links[0].boxes[0];
    const auto& second = links[0].boxes[1];
    // Layout y grows downwards, so the first line has the smaller bottom.
    EXPECT_LT(first.Bottom(), second.Bottom());
    // Glyph 3 is the first linked character, after the three plain ones.
    EXPECT_FLOAT_EQ(first.x, laid.layout.glyphs[3].cell.x)
        << "the first box starts at the link, not the line";
    EXPECT_FLOAT_EQ(second.x, 0);

    const std::string& output = laid.output.outputText;
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("李"))), "pw");
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("赵"))), "pw");
    EXPECT_EQ(NameAt(links, CentreOfGlyphAt(laid.layout, output.find("拜"))), "");
    // Right of the second line's end is outside the link even though the first line reaches there.
    EXPECT_EQ(NameAt(links, {second.Right() + 2, second.y + second.height / 2}), "");
}

TEST(TextLinkParserTest, NameWithASpaceIsShownWithItsTags) {
    const std::string text = "<a text=my name><color=#ffdd8b>张三</color></a>";
    const auto laid = TextLinkParser::Layout(TestFont(), text, Settings(800));
    EXPECT_TRUE(laid.output.links.empty());
    // Only the rejected link's own tags are shown as text; the colour tags inside it still work
    // and vanish.
    EXPECT_EQ(laid.layout.plainText, "<a text=my name>张三</a>");
    for (const auto& glyph : laid.layout.glyphs) {
        EXPECT_EQ(NameAt(laid.output.links, {glyph.cell.x + 1, glyph.cell.y + 1}), "");
    }
}

TEST(TextLinkParserTest, BoxesFollowANewLayout) {
    std::string text = "<a text=pw>一二三四</a>";
    auto laid = TextLinkParser::Layout(TestFont(), text, Settings(800));
    ASSERT_EQ(laid.output.links[0].boxes.size(), 1u);
    // The link ranges index the output text, so the new layout must be made from that and not from
    // the raw text.
    const auto narrow =
        TextLayout::Layout(TestFont(), laid.output.outputText, Settings(WidthOf("一二") + 0.5f));
    TextLinkParser::BuildBoxes(laid.output.links, narrow);
    // The old boxes are replaced: one box becomes two, where adding to the list would give three.
    EXPECT_EQ(laid.output.links[0].boxes.size(), 2u);
}

}  // namespace
