#pragma once

#include "engine/scene/Node.h"

namespace hall {

// Shows or hides a widget node the layout may lack.
inline void SetActive(engine::Node* node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

// The node of a widget the layout may lack.
inline engine::Node* NodeOf(engine::Component* widget) {
    return widget ? &widget->GetNode() : nullptr;
}

// Removes the rows of a list container (they go at the end of the frame).
inline void DestroyChildren(engine::Node* parent) {
    if (!parent) {
        return;
    }
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        parent->Child(i)->Destroy();
    }
}

}  // namespace hall
