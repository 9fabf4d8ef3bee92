/*
 * Pins down two small string helpers: a strict bool parser, which returns no value for anything
 * but the two words, and a splitter that never drops a field.
 */
#include "engine/base/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, ParseBoolAcceptsOnlyTrueAndFalseInAnyCaseWithBlanksAround) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Blanks, tabs and line feeds are trimmed only at the ends, so "tr ue" fails.
    const Case cases[] = {{"true", true},         {"TRUE", true},     {" true ", true},
                          {"\tFalse\n", false},   {"false", false},   {"yes", std::nullopt},
                          {"1", std::nullopt},    {"", std::nullopt}, {"tr ue", std::nullopt},
                          {"truex", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ParseBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Strings, SplitKeepsEmptyFields) {
    // Three separators make four fields, including the empty one after the last comma.
    EXPECT_EQ(engine::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(engine::Split("", ','), (std::vector<std::string>{""}));
}

}  // namespace
