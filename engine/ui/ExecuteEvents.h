#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Sends pointer events to the handlers on a node, or to the nearest node up the tree that has one.
struct ExecuteEvents {
    template <class Handler>
    static bool CanHandle(const Node& node) {
        for (const auto& c : node.Components()) {
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }
    // The node itself or the nearest ancestor with an active handler of that kind.
    template <class Handler>
    static Node* GetEventHandler(Node* start) {
        for (Node* n = start; n; n = n->Parent()) {
            if (CanHandle<Handler>(*n)) {
                return n;
            }
        }
        return nullptr;
    }
    // Calls every active handler of that kind on the node; true when there was one.
    template <class Handler, class Call>
    static bool Execute(Node* node, Call&& call) {
        if (!node) {
            return false;
        }
        std::vector<Handler*> handlers;
        for (const auto& c : node->Components()) {
            if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->IsActiveAndEnabled()) {
                handlers.push_back(h);
            }
        }
        for (Handler* h : handlers) {
            call(*h);
        }
        return !handlers.empty();
    }
    template <class Handler, class Call>
    static Node* ExecuteHierarchy(Node* start, Call&& call) {
        Node* target = GetEventHandler<Handler>(start);
        Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace engine
