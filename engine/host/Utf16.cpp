/*
 * Converts text both ways between UTF-16 and UTF-8, one code point at a time.
 */
#include "engine/host/Utf16.h"

#include "engine/ui/text/Utf8.h"

namespace engine {

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The high surrogate carries the top ten bits and the low one the bottom ten: D83D
            // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const Utf8CodePoint point = DecodeUtf8At(text, offset);
        // Always step at least one byte, or a zero length would loop here forever.
        offset += point.length > 0 ? point.length : 1;
        if (point.code >= 0x10000) {
            // The reverse split: 0x1F600 leaves 0xF600, so 0x3D and 0x200 give D83D DE00.
            const char32_t v = point.code - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point.code));
        }
    }
    return out;
}

}  // namespace engine
