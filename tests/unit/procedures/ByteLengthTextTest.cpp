/*
 * Pins down the exact text of the byte-count and percentage formatters. Sizes are tested on both
 * sides of unit changes, and percentages are tested under a comma-decimal locale where one is
 * installed, because the output must keep its decimal point.
 */
#include "procedures/ByteLengthText.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(ByteLengthText, UnitsAndTheirBoundaries) {
    struct Case {
        int64_t bytes;
        const char* text;
    };
    const int64_t K = 1024;
    // Below 1024 the count stays whole; from there it is divided and gets two decimals, so 1536 /
    // 1024 gives 1.50 KB.
    const Case cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {K * K - 1, "1024.00 KB"},  // the float quotient rounds up just below the next unit
        {K * K, "1.00 MB"},
        {K * K * K, "1.00 GB"},
        {K * K * K * K, "1.00 TB"},
        {K * K * K * K * K, "1.00 PB"},
        {K * K * K * K * K * K, "1.00 EB"},
        {INT64_MAX, "8.00 EB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hall::GetByteLengthString(c.bytes), c.text) << c.bytes;
    }
}

TEST(ByteLengthText, PercentWithTwoDecimalsWhateverTheLocale) {
    // A later setlocale call may overwrite the returned text, so the name is copied before the
    // locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(hall::FormatPercent(0.5f), "50.00%");
    EXPECT_EQ(hall::FormatPercent(0.0f), "0.00%");
    EXPECT_EQ(hall::FormatPercent(1.0f), "100.00%");
    EXPECT_EQ(hall::GetByteLengthString(1536), "1.50 KB");
    std::setlocale(LC_ALL, saved.c_str());
    if (!comma) {
        GTEST_SKIP() << "no comma-decimal locale installed; checked in the C locale only";
    }
}

}  // namespace
