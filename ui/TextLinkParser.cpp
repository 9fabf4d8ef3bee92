/*
 * Finds the links in a label's markup and maps them to places on screen. Parse strips the tags and
 * records each link's byte range in the output text, BuildBoxes turns those ranges into rectangles
 * once that text is laid out, and LinkAt tests a point against them. Layout runs the first two in
 * the order they need.
 */
#include "ui/TextLinkParser.h"

#include <re2/re2.h>

namespace hall {

namespace {

re2::RE2::Options HrefOptions() {
    re2::RE2::Options options;
    options.set_dot_nl(true);  // a link's shown text may span line breaks
    return options;
}

// Calls onMatch(before, name, shown) for each link in order, then returns the text after the last.
template <class OnMatch>
std::string_view ForEachLink(std::string_view text, OnMatch&& onMatch) {
    const re2::RE2& regex = TextLinkParser::HrefRegex();
    size_t position = 0;
    re2::StringPiece groups[3];
    // Matching inside the whole text, not a cut-off remainder, keeps offsets absolute. Three
    // groups are asked for: the whole match, the name and the shown text; the closing tag's group
    // is not needed.
    while (position < text.size() &&
           regex.Match(text, position, text.size(), re2::RE2::UNANCHORED, groups, 3)) {
        const auto matchBegin = static_cast<size_t>(groups[0].data() - text.data());
        onMatch(text.substr(position, matchBegin - position), std::string_view(groups[1]),
                std::string_view(groups[2]));
        // A match is never empty, since it contains the literal tags, so the loop moves forward
        // each time.
        position = matchBegin + groups[0].size();
    }
    return text.substr(std::min(position, text.size()));
}

}  // namespace

// Compiled once, on the first call, and kept, so the returned reference stays valid.
const re2::RE2& TextLinkParser::HrefRegex() {
    // RE2's \s is ASCII only; \v, U+0085 and the Unicode separators make the name stop at any white
    // space, ideographic space included.
    static const re2::RE2 s_HrefRegex(R"(<a text=([^>\n\s\v\x{85}\p{Z}]+)>(.*?)(</a>))", HrefOptions());
    return s_HrefRegex;
}

std::string TextLinkParser::GetOutputText_Nomal(std::string_view text) {
    return Parse(text).outputText;
}

TextLinkParser::Output TextLinkParser::Parse(std::string_view text) {
    Output output;
    // Links only lose their tags, so the output is never longer than the input and this one
    // reservation is enough.
    output.outputText.reserve(text.size());
    const std::string_view tail =
        ForEachLink(text, [&output](std::string_view before, std::string_view name, std::string_view shown) {
            output.outputText.append(before);
            HrefInfo_ link;
            // For "Hi <a text=bob>Bob</a>!" the text before the link fills 3 bytes, so its range
            // is [3, 6) in "Hi Bob!".
            link.startIndex = static_cast<int>(output.outputText.size());
            output.outputText.append(shown);
            link.endIndex = static_cast<int>(output.outputText.size());
            link.name = std::string(name);
            output.links.push_back(std::move(link));
        });
    output.outputText.append(tail);
    return output;
}

// The layout must come from the same output text the links were parsed with, because their ranges
// are byte offsets into it.
void TextLinkParser::BuildBoxes(std::vector<HrefInfo_>& links, const engine::LayoutResult& layout) {
    for (HrefInfo_& link : links) {
        link.boxes = engine::TextLayout::RangeBoxes(layout, static_cast<uint32_t>(link.startIndex),
                                                    static_cast<uint32_t>(link.endIndex));
    }
}

// The result points into the given vector, so it is good only until that vector changes.
const HrefInfo_* TextLinkParser::LinkAt(const std::vector<HrefInfo_>& links, float x, float y) {
    for (const HrefInfo_& link : links) {
        for (const engine::TextRect& box : link.boxes) {
            if (box.Contains(x, y)) {
                return &link;
            }
        }
    }
    return nullptr;
}

TextLinkParser::Laid TextLinkParser::Layout(const engine::Font& font, std::string_view text,
                                            const engine::TextSettings& settings) {
    Laid laid;
    laid.output = Parse(text);
    laid.layout = engine::TextLayout::Layout(font, laid.output.outputText, settings);
    BuildBoxes(laid.output.links, laid.layout);
    return laid;
}

}  // namespace hall
