#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The hash that version lists record: CRC-32 (zlib's), kept as the signed 32-bit integer the
// version record carries.
int32_t ResourceHash(std::string_view bytes);

// zlib-compresses a resource for download.
std::string CompressResource(std::string_view bytes);

// Inflates a downloaded resource that must come out exactly expectedLength bytes long. Stops as
// soon as the output would grow past that length, so a hostile or broken stream cannot make it
// allocate more than the version list promised. Nothing when the stream is damaged, truncated,
// too long or too short.
std::optional<std::string> DecompressResource(std::string_view compressed, int64_t expectedLength);

}  // namespace engine
