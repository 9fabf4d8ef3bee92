#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

// Outcome of building a prefab: the root, or an error naming the file and the node.
struct PrefabBuild {
    std::unique_ptr<Node> root;
    std::string error;
    explicit operator bool() const { return root != nullptr; }
};

// Kept on the root of every built prefab so that a template can be copied again.
class PrefabSource : public Component {
public:
    PrefabSource(std::string key, std::shared_ptr<const nlohmann::json> tree,
                 const ComponentRegistry& registry)
        : m_key(std::move(key)), m_tree(std::move(tree)), m_registry(&registry) {}
    const std::string& Key() const { return m_key; }
    const std::shared_ptr<const nlohmann::json>& Tree() const { return m_tree; }
    const ComponentRegistry& Registry() const { return *m_registry; }

private:
    std::string m_key;
    std::shared_ptr<const nlohmann::json> m_tree;
    const ComponentRegistry* m_registry;
};

// Builds node trees from their JSON form:
//   {"name": "...", "active": true, "transform": {"position", "rotation", "scale"},
//    "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
//    "components": [{"type": "Image", ...fields}], "children": [...]}
// The whole tree is built detached and every field and reference checked before anything is
// handed out, so a bad prefab never leaves half a tree behind.
class Prefab {
public:
    static PrefabBuild Build(std::shared_ptr<const nlohmann::json> tree, std::string_view sourceName,
                             const ComponentRegistry& registry = ComponentRegistry::Global());
    // Builds and places the tree under parent (where its lifecycle starts). Null on error.
    static Node* Instantiate(std::shared_ptr<const nlohmann::json> tree, std::string_view sourceName,
                             Node& parent, std::string* error = nullptr,
                             const ComponentRegistry& registry = ComponentRegistry::Global());
    // A fresh copy of a node built from a prefab (a row template), placed under parent.
    static Node* Clone(const Node& templateRoot, Node& parent, std::string* error = nullptr);
};

}  // namespace engine
