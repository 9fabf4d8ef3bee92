#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextTypes.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// Wrap breaks lines at the rectangle's width; Overflow keeps every line as long as its text.
enum class HorizontalOverflow { Wrap, Overflow };

struct TextSettings {
    int fontSize = 14;
    float width = 0;        // the text rectangle; wrapping and alignment work inside it
    float height = 0;       // used only for vertical alignment: lines that do not fit still lay out
    float lineSpacing = 1;  // multiplies the font's line height
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    bool richText = true;
    TextColor color;  // colour of text outside colour tags
};

// One visible character placed in the text's local space (see TextRect). Line feeds get no glyph;
// spaces do (with an empty ink box), so a click between two words still lands on a character.
struct LaidOutGlyph {
    char32_t code = 0;
    bool bold = false;
    TextColor color;
    int pixelSize = 0;
    TextRect cell;              // the pen's box: advance wide, as tall as its line; cells of a line tile it
    TextRect ink;               // where the rasterised bitmap goes
    uint32_t charIndex = 0;     // index of the character in the tag-stripped text, in code points
    uint32_t markupOffset = 0;  // byte offset of the character in the markup
    uint32_t markupLength = 0;
    uint32_t line = 0;
};

struct LayoutLine {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    float x = 0;       // left edge after alignment
    float top = 0;     // after vertical alignment
    float height = 0;  // line height × line spacing
    float baseline = 0;
    float width = 0;  // trailing spaces excluded
};

struct LayoutResult {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<LayoutLine> lines;
    std::string plainText;  // the tag-stripped text
    // Width of the widest line were nothing wrapped, and height of the lines as laid out at the
    // given width: what a fitter or a layout group asks for. An empty text has no line and height 0.
    float preferredWidth = 0;
    float preferredHeight = 0;
};

// Lays rich text out with a font's metrics alone: no GPU, so link boxes and preferred heights are
// known headless as well. Breaks at spaces for Latin text, between any two CJK characters (never
// before closing or after opening CJK punctuation), forcibly inside a word longer than the width,
// and at every "\n".
class TextLayout {
public:
    static LayoutResult Layout(const Font& font, std::string_view markup, const TextSettings& settings);

    // The boxes covering the characters whose markup offset lies in [markupBegin, markupEnd): one box
    // per line they occupy, in line order, each the union of those characters' cells.
    static std::vector<TextRect> RangeBoxes(const LayoutResult& layout, uint32_t markupBegin,
                                            uint32_t markupEnd);
};

}  // namespace engine
