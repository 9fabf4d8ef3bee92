/*
 * Trims, lower-cases, parses and splits text by ASCII rules whatever the locale, so trimming and
 * lower-casing leave the bytes of other UTF-8 characters alone.
 */
#include "engine/base/Strings.h"

namespace engine {
namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
}  // namespace

// The result points into the caller's text and must not outlive it; nothing but blanks gives an
// empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string word = ToLowerAscii(Trim(text));
    if (word == "true") {
        return true;
    }
    if (word == "false") {
        return false;
    }
    return std::nullopt;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // For "a," split at the comma, start ends at 2, the length, where substr still works
            // and gives a last empty field. Empty text likewise gives one empty field.
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace engine
