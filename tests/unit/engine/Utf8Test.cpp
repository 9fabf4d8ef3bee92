/*
 * Checks that lossy UTF-8 decoding keeps well-formed text unchanged and puts U+FFFD in place of
 * each ill-formed part.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Decode(const std::string& raw) {
    return DecodeUtf8Lossy(std::span(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
}

TEST(Utf8Test, ValidTextIsKeptAndEachIllFormedPartBecomesOneReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A cut-off start of a valid character counts as one part, so E6 80 gives one replacement. ED
    // A0 can start none, so ED, A0 and 80 give three. "a\x80" and "b" are separate literals
    // because the hex escape would swallow the b.
    const Case cases[] = {
        {"ascii", "{\"a\":1}", "{\"a\":1}"},
        {"chinese and emoji", "思念币 \xF0\x9F\x95\xAF", "思念币 \xF0\x9F\x95\xAF"},
        {"lone continuation",
         "a\x80"
         "b",
         "a" + r + "b"},
        {"truncated three-byte at end", "a\xE6\x80", "a" + r},
        {"truncated then ascii", "\xE6\x80x", r + "x"},
        {"overlong slash", "\xC0\xAF", r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"invalid lead", "\xFF", r},
        {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode(c.in), c.out);
    }
}

}  // namespace
}  // namespace engine
