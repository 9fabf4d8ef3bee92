#include "ui/TextSpacing.h"

#include <vector>

namespace hall {

void TextSpacing::ModifyMesh(engine::LayoutResult& layout) const {
    if (layout.glyphs.empty()) {
        return;
    }
    // Line ranges counted in six-vertex character slots; a layout has no slot for a line feed, so each
    // line starts right after the previous one ends.
    std::vector<Line> lines;
    lines.reserve(layout.lines.size());
    int start = 0;
    for (const engine::LayoutLine& laid : layout.lines) {
        lines.emplace_back(start, static_cast<int>(laid.glyphCount));
        start = lines.back().EndVertexIndex() + 1;
    }
    const int vertexCount = static_cast<int>(layout.glyphs.size()) * 6;
    for (const Line& line : lines) {
        for (int v = line.StartVertexIndex() + 6; v <= line.EndVertexIndex() && v < vertexCount; v += 6) {
            const float shift = _textSpacing * static_cast<float>((v - line.StartVertexIndex()) / 6);
            engine::LaidOutGlyph& glyph = layout.glyphs[static_cast<size_t>(v / 6)];
            glyph.cell.x += shift;
            glyph.ink.x += shift;
        }
    }
}

}  // namespace hall
