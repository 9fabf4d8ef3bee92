#include "engine/data/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

// The lossy decoder keeps valid text as it is and changes anything ill-formed: an independent
// judge of what the table check must accept.
bool KeptByTheDecoder(const std::string& bytes) {
    return DecodeUtf8Lossy(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) == bytes;
}

TEST(Utf8Check, AgreesWithTheDecoderOnEveryLeadAndSecondByte) {
    // Each pair of bytes, alone, before valid continuations, and behind an ASCII run long enough
    // to take the eight-byte path.
    const std::string tails[] = {"", "\x80", "\x80\x80", "\xBF\xBF", "x"};
    for (int lead = 0; lead < 256; ++lead) {
        for (int second = 0; second < 256; ++second) {
            for (const auto& tail : tails) {
                std::string bytes{static_cast<char>(lead), static_cast<char>(second)};
                bytes += tail;
                ASSERT_EQ(IsValidUtf8(bytes), KeptByTheDecoder(bytes)) << lead << " " << second;
                const std::string behind = "asset_key_0123456789" + bytes;
                ASSERT_EQ(IsValidUtf8(behind), KeptByTheDecoder(behind)) << lead << " " << second;
            }
        }
    }
}

TEST(Utf8Check, AgreesWithTheDecoderOnMixedText) {
    const std::string pieces[] = {
        "供品",     "鲜花",         "a",        "0123456789abcdef", "\xF0\x9F\x95\xAF",
        "é",        "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\x80",
        "\xE6\x80", "\xFF"};
    std::mt19937 random(7);
    int valid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            bytes += pieces[random() % std::size(pieces)];
        }
        if (!bytes.empty() && random() % 3 == 0) {
            bytes.resize(random() % bytes.size());  // cut inside a sequence now and then
        }
        ASSERT_EQ(IsValidUtf8(bytes), KeptByTheDecoder(bytes)) << bytes;
        valid += IsValidUtf8(bytes) ? 1 : 0;
    }
    EXPECT_GT(valid, 1000);
    EXPECT_LT(valid, 19000);
}

}  // namespace
}  // namespace engine
