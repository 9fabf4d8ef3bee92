#pragma once

#include "engine/ui/text/TextLayout.h"

namespace hall {

// The vertex range of one line of a text mesh with six vertices (two triangles) per character.
class Line {
public:
    Line(int startVertexIndex, int length)
        : m_StartVertexIndex(startVertexIndex),
          m_EndVertexIndex(startVertexIndex + 6 * length - 1),
          m_VertexCount(6 * length) {}

    int StartVertexIndex() const { return m_StartVertexIndex; }
    int EndVertexIndex() const { return m_EndVertexIndex; }
    int VertexCount() const { return m_VertexCount; }

private:
    int m_StartVertexIndex;
    int m_EndVertexIndex;
    int m_VertexCount;
};

// Extra letter spacing for a label: the k-th character of every line moves k × `_textSpacing` to the
// right, so the first character of each line stays where the layout put it. Lines are the lines as laid
// out (wrapped lines included), which keeps every line starting at its own margin.
class TextSpacing {
public:
    float _textSpacing = 1;

    // Moves the glyphs (cell and ink) of a layout; lines keep their alignment offsets.
    void ModifyMesh(engine::LayoutResult& layout) const;
};

}  // namespace hall
