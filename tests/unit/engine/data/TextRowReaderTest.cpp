/*
 * Checks how TextRowReader splits one line into columns and converts them to strings, booleans and
 * 32-bit integers. Columns are consumed from left to right: SkipColumns passes over the leading
 * marker column, each Read takes the next one, and Finish judges what is left. A failed Read or
 * Finish returns false and leaves its reason in Error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TextRowReader.h"

namespace engine {
namespace {

TextRowReader Row(std::string_view text) {
    return TextRowReader(text, "\t", "\"");
}

// A whole run of quotes goes from each end, not just one pair, while a quote between other
// characters stays: "a"b" becomes a"b. Spaces are kept for strings, unlike for booleans and
// integers below.
TEST(TextRowReader, TrimsQuotesAtBothEndsOnly) {
    struct Case {
        const char* column;
        const char* expected;
    } cases[] = {
        {"\"鲜花\"", "鲜花"}, {"鲜花", "鲜花"}, {"\"\"花篮\"\"", "花篮"},
        {"\"a\"b\"", "a\"b"}, {"\"\"", ""},     {" spaced ", " spaced "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto reader = Row(c.column);
        std::string value;
        ASSERT_TRUE(reader.Read(value)) << reader.Error();
        EXPECT_EQ(value, c.expected);
    }
}

TEST(TextRowReader, SplitsAtEveryTabKeepingEmptyColumns) {
    auto reader = Row("\t7\t\t\"x\"");
    // The columns are empty, 7, empty and "x": three tabs make four columns, and neighbouring tabs
    // are not merged.
    EXPECT_EQ(reader.ColumnCount(), 4u);
    reader.SkipColumns(1);
    int32_t id = 0;
    // Starts with text so the test can tell an empty column that was stored from one that was
    // passed over.
    std::string empty = "not empty";
    std::string x;
    ASSERT_TRUE(reader.Read(id) && reader.Read(empty) && reader.Read(x)) << reader.Error();
    EXPECT_EQ(id, 7);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(x, "x");
    EXPECT_TRUE(reader.Finish());
}

TEST(TextRowReader, BooleansIgnoreCase) {
    struct Case {
        const char* column;
        bool ok;
        bool value;
    } cases[] = {
        {"True", true, true},   {"true", true, true},   {"TRUE", true, true},       {"tRuE", true, true},
        {"False", true, false}, {"FALSE", true, false}, {"\"false\"", true, false}, {" True ", true, true},
        {"1", false, false},    {"yes", false, false},  {"", false, false},         {"Truex", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto reader = Row(c.column);
        // Starts as the opposite of the expected value, so a Read that returns true without
        // storing anything is caught.
        bool value = !c.value;
        EXPECT_EQ(reader.Read(value), c.ok) << reader.Error();
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_NE(reader.Error().find("neither True nor False"), std::string::npos);
        }
    }
}

// Both ends of the 32-bit range are accepted and one past the top is refused, not wrapped.
// Trailing letters, fractions and empty columns fail too, while spaces or quotes around the digits
// are allowed.
TEST(TextRowReader, IntegersAreWholeDecimal32BitValues) {
    struct Case {
        const char* column;
        bool ok;
        int32_t value;
    } cases[] = {
        {"300", true, 300},
        {"-5", true, -5},
        {"\"42\"", true, 42},
        {" 8 ", true, 8},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"12abc", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto reader = Row(c.column);
        int32_t value = -99;
        EXPECT_EQ(reader.Read(value), c.ok) << reader.Error();
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(TextRowReader, MissingAndExtraColumnsAreReported) {
    auto shortRow = Row("\t1");
    shortRow.SkipColumns(1);
    int32_t id = 0;
    std::string name;
    ASSERT_TRUE(shortRow.Read(id));
    EXPECT_FALSE(shortRow.Read(name));
    EXPECT_NE(shortRow.Error().find("missing"), std::string::npos);

    // Splits into empty, 1, empty, empty. Finish accepts leftover columns as long as they are
    // empty, so trailing tabs do no harm.
    auto trailingEmpty = Row("\t1\t\t");
    trailingEmpty.SkipColumns(1);
    ASSERT_TRUE(trailingEmpty.Read(id));
    EXPECT_TRUE(trailingEmpty.Finish());

    auto extra = Row("\t1\tsurplus");
    extra.SkipColumns(1);
    ASSERT_TRUE(extra.Read(id));
    EXPECT_FALSE(extra.Finish());
    // The message quotes the text of the extra column, which helps find it in the file.
    EXPECT_NE(extra.Error().find("surplus"), std::string::npos);
}

}  // namespace
}  // namespace engine
