/*
 * Reads typed values out of request parameters and throws BadRequest, with the parameter's name in
 * the message, when one is missing or malformed. The Require functions get their text through
 * RequireText, which checks presence and encoding, and then parse it. The optional ones test for
 * the parameter first and use the fallback only when it is absent, so a present but malformed
 * value is still an error. ParseId and Utf8Length stand apart from requests and throw no
 * RequestError.
 */
#include "server/http/Query.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "server/http/RequestError.h"

namespace hall::server {

namespace {

// The whole text must be one decimal number that fits 64 bits. from_chars skips no spaces and
// takes no plus sign, so " 5", "+5" and "5a" all give nullopt, as does an overflow.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(const char* name) {
    return std::string("参数") + name;
}

// Text is stored and sent back in JSON answers: bytes that are not UTF-8 are refused here, before
// they could be stored and break every later answer that shows them.
std::string CheckedText(const httplib::Request& req, const char* name) {
    std::string text = req.get_param_value(name);
    // The dump is done only for its check: in its default strict mode the library throws on
    // invalid UTF-8.
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::exception&) {
        throw BadRequest(Quoted(name) + "不是有效的文字");
    }
    return text;
}

}  // namespace

std::string RequireText(const httplib::Request& req, const char* name) {
    if (!req.has_param(name)) {
        throw BadRequest(Quoted(name) + "缺失");
    }
    return CheckedText(req, name);
}

// A parameter that is present but empty gives the empty text, not the fallback.
std::string OptionalText(const httplib::Request& req, const char* name, std::string fallback) {
    return req.has_param(name) ? CheckedText(req, name) : std::move(fallback);
}

std::int64_t RequireId(const httplib::Request& req, const char* name) {
    std::string text = RequireText(req, name);
    auto id = ParseId(text);
    if (!id) {
        throw BadRequest(Quoted(name) + "不是有效的编号");
    }
    return *id;
}

std::int64_t RequireInt(const httplib::Request& req, const char* name, std::int64_t min, std::int64_t max) {
    std::string text = RequireText(req, name);
    auto value = ParseInteger(text);
    if (!value) {
        throw BadRequest(Quoted(name) + "必须是数字");
    }
    // Both bounds are themselves allowed.
    if (*value < min || *value > max) {
        throw BadRequest(Quoted(name) + "超出范围(" + std::to_string(min) + "-" + std::to_string(max) + ")");
    }
    return *value;
}

std::int64_t OptionalInt(const httplib::Request& req, const char* name, std::int64_t fallback,
                         std::int64_t min, std::int64_t max) {
    // The fallback is returned as it is, without the range check, so a caller can pass a value
    // outside min and max to mean "not given".
    return req.has_param(name) ? RequireInt(req, name, min, max) : fallback;
}

double OptionalFloat(const httplib::Request& req, const char* name, double fallback) {
    if (!req.has_param(name)) {
        return fallback;
    }
    std::string text = req.get_param_value(name);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan". The isfinite test is needed for nan in particular,
    // because comparing it with 1e6 is false.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value) ||
        std::fabs(value) > 1e6) {
        throw BadRequest(Quoted(name) + "必须是有效的坐标");
    }
    return value;
}

std::vector<std::int64_t> RequireIdList(const httplib::Request& req, const char* name) {
    std::string text = RequireText(req, name);
    std::vector<std::int64_t> ids;
    std::size_t start = 0;
    // The comparison is <= because a trailing comma leaves start equal to the size, where substr
    // still gives an empty last part. "3,5," yields 3, 5 and that empty part, which is accepted;
    // "3,,5" is refused at its empty middle; an empty text passes the loop and is refused below.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool last = comma == std::string::npos;
        if (!part.empty()) {
            auto id = ParseId(part);
            if (!id) {
                throw BadRequest(Quoted(name) + "含有无效的编号");
            }
            ids.push_back(*id);
        } else if (!last) {
            throw BadRequest(Quoted(name) + "含有空的编号");
        }
        if (last) {
            break;
        }
        start = comma + 1;
    }
    if (ids.empty()) {
        throw BadRequest(Quoted(name) + "为空");
    }
    return ids;
}

std::size_t Utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes look like 10xxxxxx and are skipped, so a character counts once, at
        // its first byte: "参数" is 6 bytes and counts as 2.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::optional<std::int64_t> ParseId(const std::string& text) {
    auto value = ParseInteger(text);
    // Ids start at 1, so zero and negative numbers are refused like text that is no number.
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace hall::server
