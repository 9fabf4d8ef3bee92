#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/BoxAnchor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLayout.h"

namespace engine {

class Font;

// Changes a label's laid-out glyphs after the label built them (letter spacing and the like). A
// component on the same node as the label; modifiers run in component order.
class ITextMeshModifier {
public:
    virtual ~ITextMeshModifier() = default;
    virtual void ModifyMesh(LayoutResult& mesh) = 0;
};

// A label: rich text (bold and colour tags) in a font, aligned and wrapped in its rectangle.
// The glyphs are laid out with the font's metrics, again whenever the text, a setting or the
// rectangle's size changed: in the layout step, or at once when someone asks for them. Its
// preferred size is what layout groups and content-size fitters read.
class Text : public Graphic, public ILayoutElement {
public:
    using Anchor = BoxAnchor;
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

    // The font of labels that have none of their own (the application's main font).
    static void SetDefaultFont(std::shared_ptr<const engine::Font> font);
    static const std::shared_ptr<const engine::Font>& DefaultFont();
    // Its own font, else the default; null when there is neither.
    const std::shared_ptr<const engine::Font>& EffectiveFont() const;
    TextSettings Settings() const;

    // The glyphs as drawn (mesh modifiers applied), laid out again first when out of date. Boxes are
    // in layout space: from the rectangle's top left, y down; LayoutToLocal turns them into the
    // rectangle's local space.
    const LayoutResult& Mesh();
    glm::vec2 LayoutToLocal(const glm::vec2& layoutPoint) const;
    glm::vec2 LocalToLayout(const glm::vec2& localPoint) const;
    UIRect LayoutToLocal(const TextRect& box) const;

    float PreferredWidth() const override { return Preferred().x; }
    float PreferredHeight() const override { return Preferred().y; }

    void SetVerticesDirty() override;
    void Rebuild() override;
    void OnEnable() override { SetVerticesDirty(); }
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

protected:
    // What is laid out and drawn: the text itself; a derived label may show a transformed text.
    virtual std::string_view LayoutMarkup() const { return m_text; }
    // After each build, with the modifiers applied.
    virtual void OnMeshBuilt(const LayoutResult&) {}

private:
    glm::vec2 RectSize() const;
    glm::vec2 Preferred() const;

    std::string m_text;
    std::shared_ptr<const engine::Font> m_font;
    int m_fontSize = 14;
    Anchor m_alignment = Anchor::UpperLeft;
    HorizontalWrap m_wrap = HorizontalWrap::Wrap;
    bool m_richText = true;
    float m_lineSpacing = 1;

    // Bumped by every change; the mesh and the preferred size remember what they were made from.
    uint64_t m_version = 1;
    LayoutResult m_mesh;
    uint64_t m_meshVersion = 0;
    glm::vec2 m_meshSize{-1};
    const engine::Font* m_meshFont = nullptr;  // a new default font outdates both as well
    mutable glm::vec2 m_preferred{0};
    mutable uint64_t m_preferredVersion = 0;
    mutable float m_preferredWidth = -1;
    mutable const engine::Font* m_preferredFont = nullptr;
};

}  // namespace engine
