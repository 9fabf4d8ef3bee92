#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/TextTypes.h"

namespace engine {

// One visible character of a rich text, with the style its tags gave it.
struct RichChar {
    char32_t code = 0;
    bool bold = false;
    TextColor color;
    int size = 0;               // pixel size from a <size=N> tag, 0 = the text's own size
    uint32_t markupOffset = 0;  // byte offset of the character in the markup
    uint32_t markupLength = 0;  // bytes it takes there
};

// The visible characters of a markup string and their tag-stripped text.
struct RichTextResult {
    std::vector<RichChar> chars;
    std::string plainText;  // UTF-8 of `chars`, in order
};

// Rich-text markup as game UI labels understand it: <b>…</b>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>…</color> and <size=N>…</size>. A tag takes effect only as part of a properly nested
// pair; anything else that looks like a tag (unknown names, bad values, a closing tag without its
// opening one, an opening tag never closed) is shown as the text it is.
class RichText {
public:
    // With `richText` false every character, tags included, is shown as written.
    static RichTextResult Parse(std::string_view markup, TextColor defaultColor = {}, bool richText = true);

    // A colour value as tags write it: #RRGGBB, #RRGGBBAA or one of the usual names.
    static std::optional<TextColor> ParseColor(std::string_view value);
};

}  // namespace engine
