/*
 * Lays out a label's text and keeps two cached results, the finished mesh and the preferred size.
 * Setters store a value and call SetVerticesDirty, which bumps a version number and queues a
 * rebuild without laying anything out. Mesh and Preferred later compare that version, the
 * rectangle and the font in effect with what their cache was made from. A new default font bumps
 * no version, so the font comparison alone catches it.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/text/Font.h"

namespace engine {
namespace {

std::shared_ptr<const Font>& DefaultFontSlot() {
    static std::shared_ptr<const Font> font;
    return font;
}

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void Text::SetDefaultFont(std::shared_ptr<const engine::Font> font) {
    DefaultFontSlot() = std::move(font);
}

const std::shared_ptr<const engine::Font>& Text::DefaultFont() {
    return DefaultFontSlot();
}

const std::shared_ptr<const engine::Font>& Text::EffectiveFont() const {
    return m_font ? m_font : DefaultFontSlot();
}

glm::vec2 Text::RectSize() const {
    const RectTransform* rect = GetNode().Rect();
    return rect ? rect->Size() : glm::vec2(0);
}

TextSettings Text::Settings() const {
    TextSettings settings;
    const glm::vec2 size = RectSize();
    settings.fontSize = m_fontSize;
    settings.width = size.x;
    settings.height = size.y;
    settings.lineSpacing = m_lineSpacing;
    // The anchor's number is read as row times 3 plus column, so 5 gives column 2 and row 1.
    // Reordering BoxAnchor or either align enum breaks these casts.
    const int anchor = static_cast<int>(m_alignment);
    settings.horizontalAlign = static_cast<HorizontalAlign>(anchor % 3);
    settings.verticalAlign = static_cast<VerticalAlign>(anchor / 3);
    settings.horizontalOverflow = m_wrap == HorizontalWrap::Wrap ? engine::HorizontalOverflow::Wrap
                                                                 : engine::HorizontalOverflow::Overflow;
    settings.richText = m_richText;
    const Color& c = GetColor();
    settings.color = TextColor{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    return settings;
}

void Text::SetVerticesDirty() {
    ++m_version;
    RegisterForRebuild();
    // New text can change the preferred size, so the surrounding layout is queued too, though only
    // while the label is active. OnEnable calls this method again, which makes up for changes made
    // while disabled.
    if (RectTransform* rect = GetNode().Rect(); rect && IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::Rebuild() {
    const engine::Font* font = EffectiveFont().get();
    m_mesh = font ? TextLayout::Layout(*font, LayoutMarkup(), Settings()) : LayoutResult{};
    m_meshVersion = m_version;
    m_meshSize = RectSize();
    m_meshFont = font;
    // Taken before the modifiers run, so it equals what Preferred would compute by itself and
    // saves that second layout.
    m_preferred = {m_mesh.preferredWidth, m_mesh.preferredHeight};
    m_preferredVersion = m_version;
    m_preferredWidth = m_meshSize.x;
    m_preferredFont = font;
    for (ITextMeshModifier* modifier : GetNode().GetComponents<ITextMeshModifier>()) {
        if (dynamic_cast<Component*>(modifier)->IsActiveAndEnabled()) {
            modifier->ModifyMesh(m_mesh);
        }
    }
    OnMeshBuilt(m_mesh);
}

const LayoutResult& Text::Mesh() {
    if (m_meshVersion != m_version || m_meshSize != RectSize() || m_meshFont != EffectiveFont().get()) {
        Rebuild();
    }
    return m_mesh;
}

glm::vec2 Text::Preferred() const {
    const engine::Font* font = EffectiveFont().get();
    const float width = RectSize().x;
    // Only the width is compared, since it decides where lines wrap; Mesh compares the height as
    // well because vertical alignment depends on it.
    if (m_preferredVersion != m_version || m_preferredWidth != width || m_preferredFont != font) {
        if (font) {
            const LayoutResult laid = TextLayout::Layout(*font, LayoutMarkup(), Settings());
            m_preferred = {laid.preferredWidth, laid.preferredHeight};
        } else {
            m_preferred = glm::vec2(0);
        }
        m_preferredVersion = m_version;
        m_preferredWidth = width;
        m_preferredFont = font;
    }
    return m_preferred;
}

glm::vec2 Text::LayoutToLocal(const glm::vec2& layoutPoint) const {
    const RectTransform* rect = GetNode().Rect();
    const UIRect r = rect ? rect->Rect() : UIRect{};
    // Layout y grows down from the top edge and local y grows up, hence the subtraction. With min
    // (-50, -20) and max (50, 20), layout point (10, 5) becomes (-40, 15).
    return {r.min.x + layoutPoint.x, r.max().y - layoutPoint.y};
}

glm::vec2 Text::LocalToLayout(const glm::vec2& localPoint) const {
    const RectTransform* rect = GetNode().Rect();
    const UIRect r = rect ? rect->Rect() : UIRect{};
    return {localPoint.x - r.min.x, r.max().y - localPoint.y};
}

UIRect Text::LayoutToLocal(const TextRect& box) const {
    const glm::vec2 bottomLeft = LayoutToLocal(glm::vec2(box.x, box.Bottom()));
    return UIRect{bottomLeft, {box.width, box.height}};
}

void Text::SetText(const std::string& text) {
    // An equal value leaves the version alone, so setting the same text every frame costs no
    // layout. The other setters follow the same rule.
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
