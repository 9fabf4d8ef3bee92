#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Reads bytes as UTF-8 text: valid sequences are kept, each ill-formed one becomes U+FFFD, so
// the result is always valid UTF-8 whatever a peer sent.
std::string DecodeUtf8Lossy(std::span<const uint8_t> bytes);

}  // namespace engine
