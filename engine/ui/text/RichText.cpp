/*
 * Turns markup into styled characters plus the plain text. Parse runs three steps: Tokenize splits
 * the input into tags and single characters, MatchPairs marks the tags that form proper pairs, and
 * a last pass walks the tokens with a stack of styles. An active opening tag pushes a style and
 * its closing tag pops it. Malformed, unknown or unpaired tags are not errors; they come out as
 * visible text.
 */
#include "engine/ui/text/RichText.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/ui/text/Utf8.h"

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size };

struct Token {
    size_t offset = 0;
    size_t length = 0;
    bool isTag = false;
    // Tag data, meaningful when isTag.
    TagKind kind = TagKind::Bold;
    bool closing = false;
    TextColor color;
    int size = 0;
    // Stays false until MatchPairs finds the partner; Parse shows an inactive tag as text.
    bool active = false;  // part of a matched pair
};

constexpr int kMaxTagSize = 1000;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Needs two characters, which ParseColor ensures by checking the length first. "7F" gives 7 * 16 +
// 15 = 127.
std::optional<uint8_t> HexByte(std::string_view two) {
    const int high = HexDigit(two[0]);
    const int low = HexDigit(two[1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(high * 16 + low);
}

// The tag spelled by `body` (the text between "<" and ">"), if it is one we know.
std::optional<Token> ParseTag(std::string_view body) {
    Token token;
    token.isTag = true;
    if (!body.empty() && body.front() == '/') {
        token.closing = true;
        body.remove_prefix(1);
        // Names must match exactly, so capitals or spaces inside a tag make it plain text.
        if (body == "b") {
            token.kind = TagKind::Bold;
        } else if (body == "color") {
            token.kind = TagKind::Color;
        } else if (body == "size") {
            token.kind = TagKind::Size;
        } else {
            return std::nullopt;
        }
        return token;
    }
    if (body == "b") {
        token.kind = TagKind::Bold;
        return token;
    }
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSize = "size=";
    if (body.starts_with(kColor)) {
        auto color = RichText::ParseColor(body.substr(kColor.size()));
        if (!color) {
            return std::nullopt;
        }
        token.kind = TagKind::Color;
        token.color = *color;
        return token;
    }
    if (body.starts_with(kSize)) {
        const std::string_view digits = body.substr(kSize.size());
        int size = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        // The number has to fill the whole value and lie between 1 and kMaxTagSize: "20" passes,
        // while "20px" stops early and "0" is out of range, so both tags stay text.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || size <= 0 ||
            size > kMaxTagSize) {
            return std::nullopt;
        }
        token.kind = TagKind::Size;
        token.size = size;
        return token;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view markup, bool richText) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < markup.size()) {
        if (richText && markup[i] == '<') {
            // The tag is taken up to the nearest ">". If that is no known tag, only the "<"
            // becomes text and the scan goes on with the next character. In "<<b>" the first try
            // sees "<b" and fails, and the second finds the bold tag.
            const size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos) {
                if (auto tag = ParseTag(markup.substr(i + 1, close - i - 1))) {
                    tag->offset = i;
                    tag->length = close - i + 1;
                    tokens.push_back(*tag);
                    i = close + 1;
                    continue;
                }
            }
        }
        // The loop moves on by this length, so it relies on the decoder reporting at least 1 byte
        // even for malformed input.
        const Utf8CodePoint point = DecodeUtf8At(markup, i);
        Token text;
        text.offset = i;
        text.length = point.length;
        tokens.push_back(text);
        i += point.length;
    }
    return tokens;
}

// Pairs each closing tag with the nearest open tag of its kind; open tags left inside such a pair,
// closing tags with no partner and open tags never closed stay inactive and are shown as text.
void MatchPairs(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (!token.isTag) {
            continue;
        }
        if (!token.closing) {
            open.push_back(i);
            continue;
        }
        // Searches from the innermost open tag outwards; testing before decrementing keeps the
        // unsigned index valid when nothing is open. In "<b><color=red>x</b></color>" the closing
        // b skips the colour tag and pairs with the first tag, and the closing colour then finds
        // nothing open, so both colour tags are shown as text.
        for (size_t depth = open.size(); depth-- > 0;) {
            if (tokens[open[depth]].kind == token.kind) {
                tokens[open[depth]].active = true;
                token.active = true;
                // Drops the matched tag and whatever was opened after it, so that later closing
                // tags cannot reach inside this pair. The style stack in Parse depends on this
                // nesting.
                open.resize(depth);
                break;
            }
        }
    }
}

struct Style {
    bool bold = false;
    TextColor color;
    int size = 0;
};

// Goes character by character because an inactive tag arrives as one token: an unclosed "<b>"
// gives three characters. Offsets count bytes in the markup, not in the plain text, so the two
// differ once a tag has been removed.
void EmitText(RichTextResult& result, std::string_view markup, size_t offset, size_t length,
              const Style& style) {
    const size_t end = offset + length;
    while (offset < end) {
        const Utf8CodePoint point = DecodeUtf8At(markup, offset);
        result.chars.push_back({point.code, style.bold, style.color, style.size,
                                static_cast<uint32_t>(offset), static_cast<uint32_t>(point.length)});
        AppendUtf8(result.plainText, point.code);
        offset += point.length;
    }
}

}  // namespace

std::optional<TextColor> RichText::ParseColor(std::string_view value) {
    if (value.starts_with('#')) {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts opaque and is replaced only by an eight-digit value: "#FF8000" gives 255,
        // 128, 0 with alpha 255, and "#FF800080" gives alpha 128.
        std::array<uint8_t, 4> channels{0, 0, 0, 255};
        for (size_t i = 0; i < value.size() / 2; ++i) {
            auto byte = HexByte(value.substr(i * 2, 2));
            if (!byte) {
                return std::nullopt;
            }
            channels[i] = *byte;
        }
        return TextColor{channels[0], channels[1], channels[2], channels[3]};
    }
    static constexpr std::pair<std::string_view, TextColor> kNames[] = {
        {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
        {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
        {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
        {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
        {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
        {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
        {"yellow", {255, 255, 0, 255}},
    };
    // Names are compared exactly, so "Red" is not found and its tag stays text.
    for (const auto& [name, color] : kNames) {
        if (name == value) {
            return color;
        }
    }
    return std::nullopt;
}

RichTextResult RichText::Parse(std::string_view markup, TextColor defaultColor, bool richText) {
    std::vector<Token> tokens = Tokenize(markup, richText);
    MatchPairs(tokens);

    RichTextResult result;
    // An upper bound, as each character takes at least one byte of markup.
    result.chars.reserve(markup.size());
    // The base style stays at the bottom, since each pop follows the push of its own opening tag,
    // so styles.back() is valid throughout. Size 0 means that no size tag is in force.
    std::vector<Style> styles{{false, defaultColor, 0}};
    for (const Token& token : tokens) {
        if (!token.isTag || !token.active) {
            EmitText(result, markup, token.offset, token.length, styles.back());
            continue;
        }
        if (token.closing) {
            // Proper nesting is guaranteed by the matching, so this pops the tag's own style.
            styles.pop_back();
            continue;
        }
        // Starts from a copy of the enclosing style, so a tag changes one property and inherits
        // the rest: text in a size tag inside a bold tag is still bold.
        Style style = styles.back();
        switch (token.kind) {
            case TagKind::Bold:
                style.bold = true;
                break;
            case TagKind::Color:
                style.color = token.color;
                break;
            case TagKind::Size:
                style.size = token.size;
                break;
        }
        styles.push_back(style);
    }
    return result;
}

}  // namespace engine
