/*
 * Applies letter spacing to the label on the same node: changes mark the label dirty, and
 * ModifyMesh then shifts the glyphs of the newly built layout.
 */
#include "ui/TextSpacingEffect.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace hall {

void TextSpacingEffect::SetTextSpacing(float spacing) {
    // Setting the same value again costs no rebuild.
    if (spacing != m_spacing._textSpacing) {
        m_spacing._textSpacing = spacing;
        MarkLabelDirty();
    }
}

void TextSpacingEffect::OnEnable() {
    if (!GetNode().GetComponent<engine::Text>()) {
        engine::Log::Error("Missing Text component");
        return;
    }
    // A label already built without the effect needs a new build to show it.
    MarkLabelDirty();
}

void TextSpacingEffect::MarkLabelDirty() {
    if (engine::Text* label = GetNode().GetComponent<engine::Text>()) {
        label->SetVerticesDirty();
    }
}

void TextSpacingEffect::ModifyMesh(engine::LayoutResult& mesh) {
    m_spacing.ModifyMesh(mesh);
}

}  // namespace hall
