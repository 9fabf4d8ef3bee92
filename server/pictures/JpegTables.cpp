#include "server/pictures/JpegTables.h"

#include <cstddef>

namespace hall::server {
namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr size_t kMaxCodes = 256;

// The decoder reads zeros past the end of the data; so does this walk.
uint8_t At(std::span<const uint8_t> bytes, size_t index) {
    return index < bytes.size() ? bytes[index] : 0;
}

// Whether a marker stands alone, without a length: stuffed zero, TEM, restarts, another SOI.
bool StandsAlone(uint8_t marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7) || marker == kStartOfImage;
}

// The tables of one DHT segment, read as the decoder reads them: each a class byte, sixteen counts
// and as many symbols as the counts add up to, until the segment's length is used.
bool TablesFit(std::span<const uint8_t> bytes, size_t at, long length) {
    while (length > 0) {
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) {
            codes += At(bytes, at + i);
        }
        if (codes > kMaxCodes) {
            return false;
        }
        at += 17 + codes;
        length -= static_cast<long>(17 + codes);
    }
    return true;
}

}  // namespace

bool JpegHuffmanTablesFit(std::span<const uint8_t> bytes) {
    // The start of image, after as many fill bytes as the decoder skips before it.
    size_t i = 1;
    while (i < bytes.size() && bytes[i] == kMarker) {
        ++i;
    }
    if (bytes.empty() || bytes[0] != kMarker || i >= bytes.size() || bytes[i] != kStartOfImage) {
        return true;
    }
    ++i;
    while (i + 1 < bytes.size()) {
        // Outside a segment: image data, fill bytes and stand-alone markers are stepped over.
        if (bytes[i] != kMarker) {
            ++i;
            continue;
        }
        const uint8_t marker = bytes[i + 1];
        if (marker == kMarker) {
            ++i;
            continue;
        }
        if (StandsAlone(marker)) {
            i += 2;
            continue;
        }
        if (marker == kEndOfImage) {
            break;
        }
        const size_t length = static_cast<size_t>(At(bytes, i + 2)) << 8 | At(bytes, i + 3);
        if (marker == kHuffmanTables && !TablesFit(bytes, i + 4, static_cast<long>(length) - 2)) {
            return false;
        }
        i += 2 + length;
    }
    return true;
}

}  // namespace hall::server
