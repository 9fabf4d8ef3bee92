/*
 * Fixes the byte layout of BinaryWriter and BinaryReader value by value: 7-bit groups for
 * integers, a length prefix for UTF-8 strings and one byte for a boolean. Good values are compared
 * with literal bytes as well as read back, since a round trip alone would miss a change made to
 * both sides. Damaged input must make Read return false and leave a reason in Error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"

namespace engine {
namespace {

// Takes ints because a braced list of char would reject constants such as 0xFF as narrowing where
// char is signed.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

struct IntCase {
    int32_t value;
    std::string encoded;
};

// Each byte carries seven bits, and its high bit says that another follows. 300 is 2 * 128 + 44:
// 44 with the high bit set gives 0xAC, then 2 gives 0x02. A negative number is taken as 32
// unsigned bits: four bytes hold 28 of them and the fifth the last four, hence 0x0F for -1.
TEST(BinaryRowFormat, SevenBitIntegersUseLowGroupFirstAndFiveBytesForNegatives) {
    const IntCase cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})},
        {std::numeric_limits<int32_t>::max(), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
        {-1, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {-300, Bytes({0xD4, 0xFD, 0xFF, 0xFF, 0x0F})},
        {std::numeric_limits<int32_t>::min(), Bytes({0x80, 0x80, 0x80, 0x80, 0x08})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        BinaryWriter writer;
        writer.Write(c.value);
        EXPECT_EQ(writer.Bytes(), c.encoded);

        BinaryReader reader(c.encoded);
        // A start value found in none of the cases, so a Read that succeeds without storing
        // anything is noticed.
        int32_t read = 12345;
        ASSERT_TRUE(reader.Read(read)) << reader.Error();
        EXPECT_EQ(read, c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(BinaryRowFormat, StringsAndBooleansRoundTrip) {
    BinaryWriter writer;
    writer.Write(std::string("鲜花"));
    writer.Write(std::string());
    writer.Write(true);
    writer.Write(false);
    // 6 UTF-8 bytes behind a one-byte length, an empty string, then the two booleans.
    EXPECT_EQ(writer.Bytes(), Bytes({0x06, 0xE9, 0xB2, 0x9C, 0xE8, 0x8A, 0xB1, 0x00, 0x01, 0x00}));

    BinaryReader reader(writer.Bytes());
    std::string flower = "x";
    std::string empty = "x";
    bool yes = false;
    bool no = true;
    // The && chain keeps the reads in the order of the writes and stops at the first failure.
    ASSERT_TRUE(reader.Read(flower) && reader.Read(empty) && reader.Read(yes) && reader.Read(no));
    EXPECT_EQ(flower, "鲜花");
    EXPECT_EQ(empty, "");
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryRowFormat, AnyNonZeroByteIsTrue) {
    const std::string bytes = Bytes({0x02, 0xFF});
    BinaryReader reader(bytes);
    bool a = false;
    bool b = false;
    ASSERT_TRUE(reader.Read(a) && reader.Read(b));
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

struct MalformedCase {
    const char* what;
    std::string bytes;
    const char* reason;
};

TEST(BinaryRowFormat, MalformedValuesFailWithoutReadingPastTheBuffer) {
    // The fifth integer byte has room for four bits: 0x10 would set a 33rd, and 0x8F announces a
    // sixth byte. The length 3 with two bytes left is the closest overrun. As UTF-8, 0xC3 needs a
    // continuation byte, which 0x28 is not, and ED A0 80 encodes a surrogate.
    const MalformedCase cases[] = {
        {"int", Bytes({0x80}), "truncated 7-bit integer"},
        {"int", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x10}), "longer than 32 bits"},
        {"int", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x01}), "longer than 32 bits"},
        {"int", Bytes({}), "truncated 7-bit integer"},
        {"string", Bytes({0x05, 'a', 'b'}), "only 2 left"},
        {"string", Bytes({0x03, 'a', 'b'}), "only 2 left"},
        {"string", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "negative string length"},
        {"string", Bytes({0x02, 0xC3, 0x28}), "not valid UTF-8"},
        {"string", Bytes({0x03, 0xED, 0xA0, 0x80}), "not valid UTF-8"},
        {"bool", Bytes({}), "truncated boolean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.reason);
        // A copy of exactly the bytes, so the sanitizer sees any read past them.
        const std::string exact(c.bytes);
        BinaryReader reader(exact);
        bool ok = true;
        if (std::string(c.what) == "int") {
            int32_t v = 0;
            ok = reader.Read(v);
        } else if (std::string(c.what) == "string") {
            std::string v;
            ok = reader.Read(v);
        } else {
            bool v = false;
            ok = reader.Read(v);
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(reader.Error().find(c.reason), std::string::npos) << reader.Error();
    }
}

}  // namespace
}  // namespace engine
