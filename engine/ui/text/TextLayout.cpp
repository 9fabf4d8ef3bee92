/*
 * Turns marked-up text into placed glyphs and maps stretches of markup back to boxes. Layout
 * parses the markup, measures each character once, cuts the text at line feeds and wraps each
 * paragraph into index ranges over the one parsed character list. It then stacks those lines from
 * y = 0, and only when the total height is known shifts lines and glyphs together for vertical
 * alignment. RangeBoxes needs only a finished result, because each glyph carries its markup offset
 * and line number.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ui/text/RichText.h"

namespace engine {

namespace {

// A line may be this much wider than the rectangle before it wraps: absorbs float noise in widths
// that a layout group computed from the same text's preferred width.
constexpr float kWidthTolerance = 0.01f;

// The no-break space U+00A0 is left out, so it neither opens a break nor hangs off a line's end.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Punctuation that must not start a line, and punctuation that must not end one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）】》」』〉〕”’…·,.;:!?)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（【《「『〈〔“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The order of the tests matters. A break never falls before a space, so spaces stay on the line
// they end, where Width drops them. After a space a break is allowed even in front of closing
// punctuation; the punctuation rules bind only characters that touch. In "中，文" the one break is
// before 文.
bool CanBreakBefore(char32_t previous, char32_t current) {
    if (IsSpace(current)) {
        return false;
    }
    if (IsSpace(previous)) {
        return true;
    }
    if (NoBreakBefore(current) || NoBreakAfter(previous)) {
        return false;
    }
    return IsCjk(previous) || IsCjk(current);
}

// The share of the free space that goes before the text: with 40 pixels free, Center moves a line
// by 20 and Right by 40.
float AlignFactor(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Left:
            return 0;
        case HorizontalAlign::Center:
            return 0.5f;
        case HorizontalAlign::Right:
            return 1;
    }
    return 0;
}

float AlignFactor(VerticalAlign align) {
    switch (align) {
        case VerticalAlign::Top:
            return 0;
        case VerticalAlign::Middle:
            return 0.5f;
        case VerticalAlign::Bottom:
            return 1;
    }
    return 0;
}

// Half-open character indices [begin, end); begin == end stands for a blank line.
struct Range {
    size_t begin = 0;
    size_t end = 0;
};

// Per-character measurements, taken once so wrapping can re-measure a word cheaply.
class Measured {
public:
    // Keeps a reference to `chars`, so the vector must outlive this object and stay unchanged. A
    // tab is measured as a space, and kerning stays 0 between characters of different sizes.
    Measured(const Font& font, const std::vector<RichChar>& chars, int baseSize)
        : m_chars(chars), m_baseSize(baseSize) {
        const size_t n = chars.size();
        m_metrics.resize(n);
        m_kerning.assign(n, 0);
        const bool kerning = font.HasKerning();
        for (size_t i = 0; i < n; ++i) {
            const char32_t code = chars[i].code == U'\t' ? U' ' : chars[i].code;
            m_metrics[i] = font.Glyph(code, Size(i), chars[i].bold);
            if (kerning && i > 0 && Size(i - 1) == Size(i)) {
                m_kerning[i] = font.Kerning(chars[i - 1].code, code, Size(i));
            }
        }
    }

    int Size(size_t i) const { return m_chars[i].size > 0 ? m_chars[i].size : m_baseSize; }
    const GlyphMetrics& Metrics(size_t i) const { return m_metrics[i]; }
    float Advance(size_t i) const { return m_metrics[i].advance; }
    // Kerning against the previous character; nothing for the first character of a line.
    float KerningBefore(size_t i, size_t lineBegin) const { return i > lineBegin ? m_kerning[i] : 0; }

    // Width of [range), trailing spaces excluded: they hang past a wrapped line's end.
    float Width(Range range) const {
        size_t end = range.end;
        // An empty range, or one made only of spaces, comes out as width 0.
        while (end > range.begin && IsSpace(m_chars[end - 1].code)) {
            --end;
        }
        float width = 0;
        for (size_t i = range.begin; i < end; ++i) {
            width += KerningBefore(i, range.begin) + Advance(i);
        }
        return width;
    }

private:
    const std::vector<RichChar>& m_chars;
    int m_baseSize;
    std::vector<GlyphMetrics> m_metrics;
    std::vector<float> m_kerning;
};

// Splits one paragraph (no line feed inside) into lines no wider than `width`.
void WrapParagraph(const std::vector<RichChar>& chars, const Measured& measured, Range paragraph, float width,
                   std::vector<Range>& lines) {
    // Greedy fill: characters are added until one overflows, then the line is cut at its last
    // break and scanning resumes there. With 10-pixel characters, no kerning and a width of 50,
    // "abc defg" overflows at e (60), is cut before d, and gives [0,4) and [4,8).
    size_t lineBegin = paragraph.begin;
    size_t lastBreak = lineBegin;  // equal to lineBegin: no break opportunity on this line yet
    float x = 0;
    size_t i = paragraph.begin;
    while (i < paragraph.end) {
        if (i > lineBegin && CanBreakBefore(chars[i - 1].code, chars[i].code)) {
            lastBreak = i;
        }
        const float step = measured.KerningBefore(i, lineBegin) + measured.Advance(i);
        // A line's first character is accepted whatever its width, so every cut leaves at least
        // one character behind and the loop advances even in a tiny rectangle. Spaces never
        // trigger a cut, they run past the edge.
        if (i > lineBegin && !IsSpace(chars[i].code) && x + step > width + kWidthTolerance) {
            const size_t breakAt = lastBreak > lineBegin ? lastBreak : i;
            lines.push_back({lineBegin, breakAt});
            lineBegin = breakAt;
            lastBreak = breakAt;
            x = 0;
            // Goes back to the cut, since the characters after it must be measured again from x =
            // 0, the first of them now without kerning.
            i = breakAt;
            continue;
        }
        x += step;
        ++i;
    }
    // Also runs for an empty paragraph, which is how a blank line between two line feeds gets its
    // range.
    lines.push_back({lineBegin, paragraph.end});
}

}  // namespace

LayoutResult TextLayout::Layout(const Font& font, std::string_view markup, const TextSettings& settings) {
    RichTextResult rich = RichText::Parse(markup, settings.color, settings.richText);
    LayoutResult result;
    result.plainText = std::move(rich.plainText);
    const std::vector<RichChar>& chars = rich.chars;
    if (chars.empty()) {
        return result;
    }
    // At least 1, so no character's size is 0; the line metrics loop below uses 0 for "no size
    // seen yet".
    const int baseSize = std::max(settings.fontSize, 1);
    const Measured measured(font, chars, baseSize);
    const bool wrap = settings.horizontalOverflow == HorizontalOverflow::Wrap && settings.width > 0;

    std::vector<Range> lineRanges;
    size_t paragraphBegin = 0;
    // Each pass takes one paragraph and steps over its line feed. The end test comes after the
    // push, so "a\n" yields two lines, the second empty.
    while (true) {
        size_t paragraphEnd = paragraphBegin;
        while (paragraphEnd < chars.size() && chars[paragraphEnd].code != U'\n') {
            ++paragraphEnd;
        }
        const Range paragraph{paragraphBegin, paragraphEnd};
        result.preferredWidth = std::max(result.preferredWidth, measured.Width(paragraph));
        if (wrap) {
            WrapParagraph(chars, measured, paragraph, settings.width, lineRanges);
        } else {
            lineRanges.push_back(paragraph);
        }
        if (paragraphEnd == chars.size()) {
            break;
        }
        paragraphBegin = paragraphEnd + 1;
    }

    const float alignX = AlignFactor(settings.horizontalAlign);
    result.lines.reserve(lineRanges.size());
    result.glyphs.reserve(chars.size());
    float top = 0;
    for (const Range& range : lineRanges) {
        // A blank line has no characters to take a size from, so it gets the base size's metrics.
        // Other lines start from zero and take the largest values among their own sizes, so a line
        // wholly in a smaller size is not held to the base height.
        LineMetrics metrics = font.Line(baseSize);
        if (range.end > range.begin) {
            metrics = {};
            int lastSize = 0;
            for (size_t i = range.begin; i < range.end; ++i) {
                if (measured.Size(i) == lastSize) {
                    continue;
                }
                lastSize = measured.Size(i);
                const LineMetrics sized = font.Line(lastSize);
                metrics.ascent = std::max(metrics.ascent, sized.ascent);
                metrics.descent = std::max(metrics.descent, sized.descent);
                metrics.lineHeight = std::max(metrics.lineHeight, sized.lineHeight);
            }
        }
        LayoutLine line;
        line.firstGlyph = static_cast<uint32_t>(result.glyphs.size());
        line.glyphCount = static_cast<uint32_t>(range.end - range.begin);
        line.top = top;
        // With ascent 15, descent 5, line height 20 and spacing 1.5, a line at top 0 is 30 high
        // and its baseline lands at (30 - 20) / 2 + 15 = 20.
        line.height = metrics.lineHeight * settings.lineSpacing;
        // The glyphs' extent sits centred in the line box, so extra spacing is shared above and below.
        line.baseline =
            std::round(top + (line.height - metrics.ascent - metrics.descent) / 2 + metrics.ascent);
        // A line wider than the rectangle leaves negative free space and sticks out: 130 centred
        // in 100 starts at x = -15.
        line.width = measured.Width(range);
        // Whole pixels keep centred and right-aligned text as crisp as left-aligned text.
        line.x = std::floor((settings.width - line.width) * alignX);

        const auto lineIndex = static_cast<uint32_t>(result.lines.size());
        // The pen adds the same kerning and advances as Width, but also passes over trailing
        // spaces, whose cells lie beyond line.width.
        float pen = line.x;
        for (size_t i = range.begin; i < range.end; ++i) {
            pen += measured.KerningBefore(i, range.begin);
            const GlyphMetrics& m = measured.Metrics(i);
            LaidOutGlyph glyph;
            glyph.code = chars[i].code;
            glyph.bold = chars[i].bold;
            glyph.color = chars[i].color;
            glyph.pixelSize = measured.Size(i);
            glyph.cell = {pen, line.top, m.advance, line.height};
            glyph.ink = {pen + static_cast<float>(m.bearingX), line.baseline - static_cast<float>(m.bearingY),
                         static_cast<float>(m.width), static_cast<float>(m.height)};
            // Counts line feeds too, so it can run ahead of the glyph's own position: in "a\nb"
            // the b is glyph 1 with charIndex 2.
            glyph.charIndex = static_cast<uint32_t>(i);
            glyph.markupOffset = chars[i].markupOffset;
            glyph.markupLength = chars[i].markupLength;
            glyph.line = lineIndex;
            result.glyphs.push_back(glyph);
            pen += m.advance;
        }
        result.lines.push_back(line);
        top += line.height;
    }
    result.preferredHeight = top;

    // Negative when the lines are taller than the rectangle: 130 in 100 aligned to the bottom
    // moves up by 30. Rounding down to whole pixels keeps the rounded baselines whole.
    const float offsetY =
        std::floor((settings.height - result.preferredHeight) * AlignFactor(settings.verticalAlign));
    if (offsetY != 0) {
        for (LayoutLine& line : result.lines) {
            line.top += offsetY;
            line.baseline += offsetY;
        }
        for (LaidOutGlyph& glyph : result.glyphs) {
            glyph.cell.y += offsetY;
            glyph.ink.y += offsetY;
        }
    }
    return result;
}

std::vector<TextRect> TextLayout::RangeBoxes(const LayoutResult& layout, uint32_t markupBegin,
                                             uint32_t markupEnd) {
    std::vector<TextRect> boxes;
    uint32_t boxLine = 0;
    for (const LaidOutGlyph& glyph : layout.glyphs) {
        if (glyph.markupOffset < markupBegin || glyph.markupOffset >= markupEnd) {
            continue;
        }
        // Glyphs are stored line by line, so comparing with the last box's line is enough to keep
        // one box per line.
        if (!boxes.empty() && boxLine == glyph.line) {
            boxes.back() = boxes.back().Union(glyph.cell);
        } else {
            boxes.push_back(glyph.cell);
            boxLine = glyph.line;
        }
    }
    return boxes;
}

}  // namespace engine
