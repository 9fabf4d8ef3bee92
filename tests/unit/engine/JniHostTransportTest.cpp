#include "engine/host/JniHostTransport.h"

#include <gtest/gtest.h>

#include "engine/host/Utf16.h"

namespace engine {
namespace {

TEST(JniHostTransport, SignatureBoxesEachArgumentAsTheHostTakesIt) {
    using V = std::vector<HostValue>;
    struct Case {
        V args;
        const char* signature;
    };
    const Case cases[] = {
        {{}, "()V"},
        {{std::string("出错了")}, "(Ljava/lang/String;)V"},
        {{std::string("a"), std::string("b"), int32_t{0}, int32_t{30}},
         "(Ljava/lang/String;Ljava/lang/String;II)V"},
        {{std::string("g"), std::monostate{}, true}, "(Ljava/lang/String;Ljava/lang/String;Z)V"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JniHostTransport::Signature(c.args), c.signature);
    }
}

// Java strings are UTF-16: a family name outside the Basic Multilingual Plane must cross whole,
// and broken input on either side becomes U+FFFD rather than bytes the hall cannot draw.
TEST(Utf16, ConvertsBothWaysKeepingSupplementaryCharacters) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"", ""},
        {u"陈志远", "陈志远"},
        {u"\U00020000x", "\xF0\xA0\x80\x80x"},
        {u"ab\u00e9", "ab\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xE9\x99"), u"\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
