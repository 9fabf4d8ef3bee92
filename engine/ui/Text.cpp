#include "engine/ui/Text.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetVerticesDirty() {
    if (RectTransform* rect = GetNode().Rect(); rect && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::SetText(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        SetVerticesDirty();
    }
}

void Text::SetFont(std::shared_ptr<const engine::Font> font) {
    if (font != m_font) {
        m_font = std::move(font);
        SetVerticesDirty();
    }
}

void Text::SetFontSize(int size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        SetVerticesDirty();
    }
}

void Text::SetAlignment(Anchor a) {
    if (a != m_alignment) {
        m_alignment = a;
        SetVerticesDirty();
    }
}

void Text::SetHorizontalOverflow(HorizontalWrap w) {
    if (w != m_wrap) {
        m_wrap = w;
        SetVerticesDirty();
    }
}

void Text::SetSupportRichText(bool v) {
    if (v != m_richText) {
        m_richText = v;
        SetVerticesDirty();
    }
}

void Text::SetLineSpacing(float v) {
    if (v != m_lineSpacing) {
        m_lineSpacing = v;
        SetVerticesDirty();
    }
}

}  // namespace engine
