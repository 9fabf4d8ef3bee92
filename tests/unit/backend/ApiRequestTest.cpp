/*
 * Checks the helpers that turn values into request addresses: percent-encoding, locale-independent
 * decimals, and the builder that joins both behind the base address.
 */
#include <limits>

#include "ApiTestSupport.h"

namespace hall {
namespace {

TEST(PercentEncode, KeepsUnreservedAndEncodesEveryOtherByteAsUtf8) {
    struct Row {
        std::string text;
        std::string encoded;
    };
    // Encoding works on UTF-8 bytes, so 愿 becomes three escapes. The last row passes its length
    // explicitly because it starts with a zero byte, and 0xFF shows that invalid UTF-8 is escaped
    // too.
    const std::vector<Row> rows{
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"愿&#安 康", "%E6%84%BF%26%23%E5%AE%89%20%E5%BA%B7"},
        {"a,b&c=d", "a%2Cb%26c%3Dd"},
        {"100%+?/", "100%25%2B%3F%2F"},
        {std::string("\0\xff", 2), "%00%FF"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PercentEncode(row.text), row.encoded) << row.text;
    }
}

TEST(FormatDecimal, ShortestPlainDecimalThatReadsBack) {
    struct Row {
        float number;
        std::string text;
    };
    // Small numbers are written without an exponent, so 1e-5 gives 0.00001, and NaN becomes 0.
    const std::vector<Row> rows{
        {0.0F, "0"},
        {1.5F, "1.5"},
        {-2.25F, "-2.25"},
        {0.1F, "0.1"},
        {1e-5F, "0.00001"},
        {123456.78F, "123456.78"},
        {16777216.0F, "16777216"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FormatDecimal(row.number), row.text) << row.number;
    }
}

TEST(FormatDecimal, IgnoresACommaDecimalLocale) {
    CommaDecimalLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale installed (Debian package locales-all provides de_DE.UTF-8)";
    }
    // Confirms the comma is really in force; otherwise the next check would prove nothing.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    EXPECT_EQ(FormatDecimal(-12.75F), "-12.75");
}

class UrlBuilderTest : public ApiTest {};

TEST_F(UrlBuilderTest, ConcatenatesBasePathLiteralsAndEncodedValues) {
    UrlBuilder url("/p?a=");
    // Value encodes its text while Literal adds it unchanged, so x y becomes x%20y but &n= stays.
    // Flag writes True or False with a capital.
    url.Value("x y").Literal("&n=").Value(-7).Literal("&f=").Value(0.5F).Literal("&s=").Flag(true);
    EXPECT_EQ(url.Text(), Url("/p?a=x%20y&n=-7&f=0.5&s=True"));
    EXPECT_EQ(UrlBuilder("/q").Flag(false).Text(), Url("/qFalse"));
}

}  // namespace
}  // namespace hall
