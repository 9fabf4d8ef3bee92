/*
 * Turns byte counts and fractions into short display texts with two decimals.
 */
#include "procedures/ByteLengthText.h"

#include <array>
#include <charconv>

namespace hall {
namespace {

// Fixed two decimals without the process locale: a comma-decimal locale must not change the text.
std::string TwoDecimals(float value) {
    // 64 characters hold the longest float in this form: a sign, 39 digits, the point and two
    // decimals.
    std::array<char, 64> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

// Picks the first unit whose next larger one exceeds the value: 1536 is below 1 << 20, so it
// becomes "1.50 KB". Negative counts come out as plain bytes, and from 1 << 60 on the unit is EB.
std::string GetByteLengthString(int64_t byteLength) {
    if (byteLength < 1024) {
        return std::to_string(byteLength) + " Bytes";
    }
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};
    for (int i = 0; i < 5; ++i) {
        int shift = 10 * (i + 2);
        if (shift >= 63 || byteLength < (int64_t{1} << shift)) {
            return TwoDecimals(static_cast<float>(static_cast<double>(byteLength) /
                                                  static_cast<double>(int64_t{1} << (10 * (i + 1))))) +
                   " " + kUnits[i];
        }
    }
    return TwoDecimals(
               static_cast<float>(static_cast<double>(byteLength) / static_cast<double>(int64_t{1} << 60))) +
           " EB";
}

// Nothing is clamped: 0.256 gives "25.60%" and 1.5 gives "150.00%".
std::string FormatPercent(float fraction) {
    return TwoDecimals(fraction * 100.0f) + "%";
}

}  // namespace hall
