/*
 * Hides a target node when the button beside this component is clicked. The layout supplies the
 * target, Awake adds the click listener and OnDestroy takes it off again.
 */
#include "screens/home/HideOnClick.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Selectable.h"

namespace hall {

void HideOnClick::ReadFields(HideOnClick& c, engine::FieldReader& f) {
    f.NodePath("target", [&c](engine::Node* n) { c.SetTarget(n); });
}

void HideOnClick::Awake() {
    if (auto* button = GetNode().GetComponent<engine::Button>()) {
        m_listener = button->onClick.AddListener([this] {
            // The reference is resolved at each click, and an empty one makes the click do
            // nothing.
            if (engine::Node* target = m_target.Get()) {
                target->SetActive(false);
            }
        });
    }
}

void HideOnClick::OnDestroy() {
    if (auto* button = GetNode().GetComponent<engine::Button>(); button && m_listener) {
        button->onClick.RemoveListener(m_listener);
    }
}

}  // namespace hall
