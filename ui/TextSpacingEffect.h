#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "ui/TextSpacing.h"

namespace hall {

// The letter-spacing effect of a label on the same node (prefab type "TextSpacing"); the label runs
// it after each build. Without a label on its node it logs "Missing Text component" and does nothing.
class TextSpacingEffect : public engine::Component, public engine::ITextMeshModifier {
public:
    float TextSpacingValue() const { return m_spacing._textSpacing; }
    // Lays the label out again with the new spacing.
    void SetTextSpacing(float spacing);

    void ModifyMesh(engine::LayoutResult& mesh) override;
    void OnEnable() override;
    void OnDisable() override { MarkLabelDirty(); }

private:
    void MarkLabelDirty();
    TextSpacing m_spacing;
};

}  // namespace hall
