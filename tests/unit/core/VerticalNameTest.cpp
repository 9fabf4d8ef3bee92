#include <gtest/gtest.h>

#include "core/VerticalName.h"

namespace hall {
namespace {

TEST(VerticalNameTest, EveryCharacterStandsOnItsOwnLine) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"陈", "陈\n"},
        {"王秀英", "王\n秀\n英\n"},
        {"Li", "L\ni\n"},
        // A family name outside the Basic Multilingual Plane (four UTF-8 bytes) stays whole.
        {"\xF0\xA0\x80\x80明", "\xF0\xA0\x80\x80\n明\n"},
        // A stray continuation byte is a character of its own rather than glued to nothing.
        {"\x80甲", "\x80\n甲\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerticalName(c.name), c.shown) << c.name;
    }
}

}  // namespace
}  // namespace hall
