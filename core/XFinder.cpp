/*
 * Searches a node tree by name through recursion; for A(B(X), X) it returns the X under B.
 */
#include "core/XFinder.h"

namespace hall {

engine::Node* XFinder::FindNode(engine::Node& start, std::string_view childName) {
    if (start.Name() == childName) {
        return &start;
    }
    for (size_t i = 0; i < start.ChildCount(); ++i) {
        if (engine::Node* found = FindNode(*start.Child(i), childName)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace hall
