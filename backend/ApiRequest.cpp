/*
 * Assembles request URLs by appending to one string: literals go in as written, text values pass
 * through PercentEncode, and numbers and flags are formatted into characters that need no
 * encoding. The builder adds no separators itself, so the calls must come in the order of the
 * final URL.
 */
#include "backend/ApiRequest.h"

#include <charconv>
#include <cmath>

#include "core/Const.h"

namespace hall {

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; as an unsigned byte the shift below yields 0 to 15, a valid
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            // Multi-byte characters are encoded byte by byte: "é" is C3 A9 in UTF-8 and becomes
            // "%C3%A9".
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string FormatDecimal(float number) {
    // A position is never NaN or infinite in a sound hall; if one is, the backend gets 0 rather
    // than a word it cannot read.
    if (!std::isfinite(number)) {
        number = 0;
    }
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end pointer gives the length; 1.5 comes out as
    // "1.5" and -2 as "-2".
    return std::string(text, written.ptr);
}

UrlBuilder::UrlBuilder(std::string_view pathLiteral) : m_url(Const::URL_BASE) {
    m_url.append(pathLiteral);
}

UrlBuilder& UrlBuilder::Literal(std::string_view text) {
    m_url.append(text);
    return *this;
}

UrlBuilder& UrlBuilder::Value(std::string_view text) {
    m_url.append(PercentEncode(text));
    return *this;
}

UrlBuilder& UrlBuilder::Value(int32_t number) {
    // The longest int32_t, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, number);
    m_url.append(text, written.ptr);
    return *this;
}

UrlBuilder& UrlBuilder::Value(float number) {
    m_url.append(FormatDecimal(number));
    return *this;
}

UrlBuilder& UrlBuilder::Flag(bool flag) {
    m_url.append(flag ? "True" : "False");
    return *this;
}

}  // namespace hall
