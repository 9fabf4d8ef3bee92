#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hall {

enum class HttpMethod { Get, Post, Put };

// One backend request, fully built: the complete URL, the verb and, for the JSON posts, the body.
// A request without body is sent with no body bytes at all.
struct ApiRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::optional<std::string> body;

    friend bool operator==(const ApiRequest&, const ApiRequest&) = default;
};

// Builds a request URL from URL_BASE, a path literal and query parts in order. Every value is
// percent-encoded (UTF-8), so an id or a text from outside can never add keys of its own; the
// separators are the literals'. Numbers are written with "." whatever the process locale.
class UrlBuilder {
public:
    explicit UrlBuilder(std::string_view pathLiteral);

    UrlBuilder& Literal(std::string_view text);
    UrlBuilder& Value(std::string_view text);
    UrlBuilder& Value(int32_t number);
    UrlBuilder& Value(float number);
    // Written "True" or "False", as the backend reads these flags.
    UrlBuilder& Flag(bool flag);

    const std::string& Text() const { return m_url; }

private:
    std::string m_url;
};

// Unreserved characters stay, every other byte becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view text);
// Shortest text that reads back as the same float, plain decimal notation, "." as separator.
std::string FormatDecimal(float number);

}  // namespace hall
