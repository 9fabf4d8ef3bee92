#pragma once

#include <cstdint>
#include <string>

namespace hall {

// A byte count as the progress display shows it: "1023 Bytes", "1.50 KB", ... up to "EB", with
// units of 1 024 and exactly two decimals from the 32-bit float quotient.
std::string GetByteLengthString(int64_t byteLength);

// A fraction as a percentage with two decimals: 0.5 gives "50.00%".
std::string FormatPercent(float fraction);

}  // namespace hall
