#pragma once

#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeName.h"

namespace hall {

// Finds a widget by node name in a tree.
struct XFinder {
    // Depth-first, pre-order, hidden nodes included: the start node, then each child's subtree in
    // order. The first node with that name decides: its widget of type T, or nothing (logged).
    template <class T>
    static T* FindComponent_DFS(engine::Node& start, std::string_view childName) {
        engine::Node* found = FindNode(start, childName);
        if (!found) {
            engine::Log::MissingChild(childName, start.Name());
            return nullptr;
        }
        T* component = found->GetComponent<T>();
        if (!component) {
            engine::Log::MissingComponent(engine::TypeName<T>());
        }
        return component;
    }

    static engine::Node* FindNode(engine::Node& start, std::string_view childName);
};

}  // namespace hall
