#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Font;

// A label: rich text (bold and colour tags) in a font, aligned and wrapped in its rectangle.
class Text : public Graphic, public ILayoutElement {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalWrap { Wrap, Overflow };

    const std::string& GetText() const { return m_text; }
    virtual void SetText(const std::string& text);
    const std::shared_ptr<const engine::Font>& Font() const { return m_font; }
    void SetFont(std::shared_ptr<const engine::Font> font);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    Anchor Alignment() const { return m_alignment; }
    void SetAlignment(Anchor a);
    HorizontalWrap HorizontalOverflow() const { return m_wrap; }
    void SetHorizontalOverflow(HorizontalWrap w);
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool v);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float v);

    void SetVerticesDirty() override;
    void OnEnable() override { SetVerticesDirty(); }

private:
    std::string m_text;
    std::shared_ptr<const engine::Font> m_font;
    int m_fontSize = 14;
    Anchor m_alignment = Anchor::UpperLeft;
    HorizontalWrap m_wrap = HorizontalWrap::Wrap;
    bool m_richText = true;
    float m_lineSpacing = 1;
};

}  // namespace engine
