#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/TextLayout.h"

namespace re2 {
class RE2;
}

namespace hall {

// One clickable link of a label.
struct HrefInfo_ {
    // The shown text of the link inside the output text: bytes [startIndex, endIndex). Boxes are made
    // from the glyph rectangles of the laid-out output text, so no mesh-vertex arithmetic is needed.
    int startIndex = 0;
    int endIndex = 0;
    std::string name;
    std::vector<engine::TextRect> boxes;  // label-local, one per line the link's text occupies
};

// The link grammar of the feed's labels: `<a text=NAME>shown text</a>`. The name is one or more
// characters other than ">", line feeds and white space; the shown text is the shortest run up to the
// next "</a>" (line breaks included) and may carry colour or bold tags of its own, which the rich-text
// layout handles. An `a` tag that does not match (a name with a space, no "</a>") is not a link: it
// stays in the output and the label shows it, tags and all.
class TextLinkParser {
public:
    struct Output {
        std::string outputText;  // the text to lay out and draw: every link replaced by its shown text
        std::vector<HrefInfo_> links;
    };

    // The compiled link expression, shared by every label.
    static const re2::RE2& HrefRegex();

    // The text with every link replaced by its shown text; unchanged when it has no link.
    static std::string GetOutputText_Nomal(std::string_view text);
    // The output text and the links found, in order, with their ranges in the output text.
    static Output Parse(std::string_view text);

    // Recomputes every link's boxes from the layout of the output text.
    static void BuildBoxes(std::vector<HrefInfo_>& links, const engine::LayoutResult& layout);
    // The first link, in order, with a box containing the label-local point; null when none does.
    static const HrefInfo_* LinkAt(const std::vector<HrefInfo_>& links, float x, float y);

    // Parse, lay out the output text and build the boxes in one go.
    struct Laid {
        Output output;
        engine::LayoutResult layout;
    };
    static Laid Layout(const engine::Font& font, std::string_view text, const engine::TextSettings& settings);
};

}  // namespace hall
