/*
 * Checks how RichText::Parse turns marked-up text into the characters to show and the style each
 * one carries. A table of markup and expected text settles which tags vanish because they apply
 * and which stay visible as ordinary text. Further tests compare the per-character records, whose
 * offsets are byte positions in the markup, and give colour strings straight to ParseColor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/ui/text/RichText.h"

namespace {

using engine::RichText;
using engine::TextColor;

struct PlainCase {
    // Ends up in the test's name with symbols replaced, so two cases must differ in more than
    // spaces or punctuation.
    const char* name;
    std::string markup;
    std::string plain;
};

class RichTextPlainTest : public testing::TestWithParam<PlainCase> {};

TEST_P(RichTextPlainTest, ShowsOnlyTheTagsItDoesNotApply) {
    EXPECT_EQ(RichText::Parse(GetParam().markup).plainText, GetParam().plain);
}

// In the crossed pairs the bold pair applies, while the colour tag opened inside it is left
// without a partner, so both colour tags show. The malformed bytes ff, e4 and b8 give one
// replacement character each, three in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextPlainTest,
    testing::Values(
        PlainCase{"plain", "祭拜了 abc", "祭拜了 abc"}, PlainCase{"bold", "<b>张三</b>:", "张三:"},
        PlainCase{"colours", "<color=#ffdd8b>a</color><color=#FFDD8B80>b</color><color=red>c</color>", "abc"},
        PlainCase{"nested", "<color=#ff9d7f><b>x</b>y<size=30>z</size></color>", "xyz"},
        PlainCase{"unknown tag", "<i>x</i>", "<i>x</i>"}, PlainCase{"open never closed", "<b>x", "<b>x"},
        PlainCase{"close without open", "x</b>y", "x</b>y"},
        PlainCase{"crossed pairs", "<b><color=red>x</b></color>", "<color=red>x</color>"},
        PlainCase{"bad colour", "<color=#12345>x</color>", "<color=#12345>x</color>"},
        PlainCase{"unknown colour name", "<color=reddish>x</color>", "<color=reddish>x</color>"},
        PlainCase{"bad size", "<size=0>x</size><size=1a>y</size>", "<size=0>x</size><size=1a>y</size>"},
        PlainCase{"link-like tag with a space", "<a text=my name>x</a>", "<a text=my name>x</a>"},
        PlainCase{"lone brackets", "a < b > c <b", "a < b > c <b"},
        PlainCase{"tag inside brackets", "<<b>x</b>>", "<x>"},
        PlainCase{"malformed utf-8", "a\xff\xe4\xb8z", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"}),
    [](const testing::TestParamInfo<PlainCase>& info) {
        std::string name = info.param.name;
        // GoogleTest names allow only letters, digits and underscores, so "bad size" becomes
        // bad_size. The cast matters because isalnum is undefined for negative char values.
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
            '_');
        return name;
    });

TEST(RichTextTest, EachCharacterCarriesTheStyleOfItsEnclosingTags) {
    const TextColor white{255, 255, 255, 255};
    // The hex digits must stay lower case: the offset check searches for the first A to E, and a
    // capital D in a colour would be found before the real character.
    const std::string markup = "<color=#ffdd8b>A</color><b>B<color=#11223344>C</color></b><size=40>D</size>E";
    const auto result = RichText::Parse(markup, white);
    ASSERT_EQ(result.plainText, "ABCDE");
    ASSERT_EQ(result.chars.size(), 5u);
    struct Expected {
        bool bold;
        TextColor color;
        int size;
    };
    // Size 0 stands for no enclosing size tag. C keeps the bold of the outer tag and takes its
    // alpha, 0x44, from the last two digits; A has six digits and so gets 255.
    const Expected expected[] = {{false, {0xff, 0xdd, 0x8b, 255}, 0},
                                 {true, white, 0},
                                 {true, {0x11, 0x22, 0x33, 0x44}, 0},
                                 {false, white, 40},
                                 {false, white, 0}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.chars[i].bold, expected[i].bold);
        EXPECT_EQ(result.chars[i].color, expected[i].color);
        EXPECT_EQ(result.chars[i].size, expected[i].size);
        EXPECT_EQ(result.chars[i].markupOffset, markup.find(result.plainText[i]));
        EXPECT_EQ(result.chars[i].markupLength, 1u);
    }
}

TEST(RichTextTest, OffsetsPointAtMultiByteCharactersAndShownTags) {
    const auto result = RichText::Parse("<b>张</b>x</b>");
    ASSERT_EQ(result.plainText, "张x</b>");
    EXPECT_EQ(result.chars[0].code, U'张');
    // Offsets count bytes: the bold tag fills 0 to 2, this character 3 to 5 and the closing tag 6
    // to 9, which puts x at 10 and the unmatched closing tag at 11.
    EXPECT_EQ(result.chars[0].markupOffset, 3u);
    EXPECT_EQ(result.chars[0].markupLength, 3u);
    EXPECT_TRUE(result.chars[0].bold);
    EXPECT_EQ(result.chars[1].markupOffset, 10u);
    EXPECT_EQ(result.chars[2].code, U'<');
    EXPECT_EQ(result.chars[2].markupOffset, 11u);
    EXPECT_FALSE(result.chars[2].bold);
}

TEST(RichTextTest, RichTextOffShowsEveryTag) {
    const auto result = RichText::Parse("<b>x</b>", {}, false);
    EXPECT_EQ(result.plainText, "<b>x</b>");
    for (const auto& c : result.chars) {
        EXPECT_FALSE(c.bold);
    }
}

TEST(RichTextTest, ParsesColourValues) {
    EXPECT_EQ(RichText::ParseColor("#ffdd8b"), (TextColor{0xff, 0xdd, 0x8b, 0xff}));
    EXPECT_EQ(RichText::ParseColor("#0A0b0C7f"), (TextColor{0x0a, 0x0b, 0x0c, 0x7f}));
    EXPECT_EQ(RichText::ParseColor("yellow"), (TextColor{255, 255, 0, 255}));
    // Wrong lengths, non-hex digits, a capitalised name and a missing hash all give no value.
    for (const char* bad : {"", "#", "#fff", "#ffdd8", "#ffdd8bz1", "#gg0000", "Red", "ffdd8b"}) {
        EXPECT_FALSE(RichText::ParseColor(bad).has_value()) << bad;
    }
}

}  // namespace
