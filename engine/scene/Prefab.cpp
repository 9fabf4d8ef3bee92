/*
 * Turns a JSON tree into a detached node tree in two passes. BuildNode walks the JSON recursively,
 * creates nodes and components, and collects node references by path in a shared BuildContext.
 * Build then resolves those paths against the finished tree and adds a PrefabSource to the root. A
 * failure records its message in the context and drops the tree through its unique_ptr.
 * Instantiate attaches a finished tree to a parent, and Clone sends the kept JSON through the same
 * steps again.
 */
#include "engine/scene/Prefab.h"

#include <set>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// State shared by one Build call. references and referenceOwners grow together, so entry i of the
// second names the node and component to blame when path i can't be resolved.
struct BuildContext {
    const ComponentRegistry& registry;
    std::string source;
    std::string error;
    std::vector<std::pair<std::string, FieldReader::NodeAssign>> references;
    std::vector<std::string> referenceOwners;

    bool Fail(const std::string& nodePath, const std::string& message) {
        // Only the first message is kept, so a later call can't replace the original cause.
        if (error.empty()) {
            error = "prefab '" + source + "', node '" + nodePath + "': " + message;
        }
        return false;
    }
};

// A key outside this set fails the build, so a new node key must be added here as well as read in
// BuildNode.
const std::set<std::string> kNodeKeys{"name", "active",     "static",  "transform",
                                      "rect", "components", "children"};

// Starts from the node's current values, so fields left out of the JSON keep them. Nothing is
// written to the node until the reader is Ok.
bool ReadTransform(const nlohmann::json& j, Node& node, BuildContext& ctx, const std::string& path) {
    FieldReader f(j);
    glm::vec3 position = node.LocalPosition();
    glm::vec3 rotation = node.LocalEulerAngles();
    glm::vec3 scale = node.LocalScale();
    f.Vec3("position", position);
    f.Vec3("rotation", rotation);
    f.Vec3("scale", scale);
    f.CheckUnknown();
    if (!j.is_object()) {
        f.Fail("must be an object");
    }
    if (!f.Ok()) {
        return ctx.Fail(path, "transform: " + f.Error());
    }
    node.SetLocalPosition(position);
    node.SetLocalEulerAngles(rotation);
    node.SetLocalScale(scale);
    return true;
}

// Fields left out give a 100 by 100 rect centred in its parent: anchors and pivot at 0.5, offset
// 0. The component is added only after the fields have passed.
bool ReadRect(const nlohmann::json& j, Node& node, BuildContext& ctx, const std::string& path) {
    FieldReader f(j);
    glm::vec2 anchorMin(0.5f), anchorMax(0.5f), pivot(0.5f), position(0), size(100);
    f.Vec2("anchorMin", anchorMin);
    f.Vec2("anchorMax", anchorMax);
    f.Vec2("pivot", pivot);
    f.Vec2("anchoredPosition", position);
    f.Vec2("sizeDelta", size);
    f.CheckUnknown();
    if (!j.is_object()) {
        f.Fail("must be an object");
    }
    if (!f.Ok()) {
        return ctx.Fail(path, "rect: " + f.Error());
    }
    auto& rect = node.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return true;
}

// Returns null after recording an error, and each level passes that null up, so partly built nodes
// are freed on the way. The path is for messages: Icon under Panel/Row reports as Panel/Row/Icon,
// and a child without a name as Panel/Row/?.
std::unique_ptr<Node> BuildNode(const nlohmann::json& j, BuildContext& ctx, const std::string& parentPath) {
    if (!j.is_object()) {
        ctx.Fail(parentPath.empty() ? "<root>" : parentPath, "a node must be an object");
        return nullptr;
    }
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
        ctx.Fail(parentPath.empty() ? "<root>" : parentPath + "/?", "a node needs a non-empty \"name\"");
        return nullptr;
    }
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!kNodeKeys.count(it.key())) {
            ctx.Fail(path, "unknown key '" + it.key() + "'");
            return nullptr;
        }
    }
    auto node = std::make_unique<Node>(name->get<std::string>());
    if (auto active = j.find("active"); active != j.end()) {
        if (!active->is_boolean()) {
            ctx.Fail(path, "\"active\" must be true or false");
            return nullptr;
        }
        node->SetActive(active->get<bool>());
    }
    if (auto fixed = j.find("static"); fixed != j.end()) {
        if (!fixed->is_boolean()) {
            ctx.Fail(path, "\"static\" must be true or false");
            return nullptr;
        }
        node->SetStatic(fixed->get<bool>());
    }
    if (auto rect = j.find("rect"); rect != j.end() && !ReadRect(*rect, *node, ctx, path)) {
        return nullptr;
    }
    // Read after rect, because on a node with a RectTransform the local position follows the
    // anchored one: ReadTransform then starts from the placed position, and a position given here
    // is applied last.
    if (auto t = j.find("transform"); t != j.end() && !ReadTransform(*t, *node, ctx, path)) {
        return nullptr;
    }
    if (auto components = j.find("components"); components != j.end()) {
        if (!components->is_array()) {
            ctx.Fail(path, "\"components\" must be a list");
            return nullptr;
        }
        for (const auto& c : *components) {
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) {
                ctx.Fail(path, "a component needs a \"type\"");
                return nullptr;
            }
            const std::string typeName = type->get<std::string>();
            const auto* entry = ctx.registry.Find(typeName);
            if (!entry) {
                ctx.Fail(path, "unknown component type '" + typeName + "'");
                return nullptr;
            }
            // Attached before its fields are read, so setters may reach the node; the tree is still
            // detached, so no lifecycle runs yet.
            Component& component = node->AddComponent(entry->create());
            FieldReader f(c);
            if (entry->read) {
                entry->read(component, f);
            }
            f.CheckUnknown();
            if (!f.Ok()) {
                ctx.Fail(path, typeName + ": " + f.Error());
                return nullptr;
            }
            // A target may be a node that isn't built yet, such as a later sibling, so the
            // assigners wait until the whole tree exists.
            for (auto& ref : f.PendingNodes()) {
                ctx.references.push_back(std::move(ref));
                ctx.referenceOwners.push_back(path + " (" + typeName + ")");
            }
        }
    }
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            ctx.Fail(path, "\"children\" must be a list");
            return nullptr;
        }
        for (const auto& c : *children) {
            auto child = BuildNode(c, ctx, path);
            if (!child) {
                return nullptr;
            }
            node->AddChild(std::move(child));
        }
    }
    return node;
}

// Looks up one segment per step among direct children, starting below root, so a path leaves out
// the root's own name. For Row/Icon the slash is at 3: Row is found, start becomes 4, and Icon is
// the last segment. A missing segment ends the walk with null.
Node* FindByPath(Node& root, const std::string& path) {
    Node* current = &root;
    size_t start = 0;
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string segment =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        current = current->Find(segment);
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return current;
}

}  // namespace

PrefabBuild Prefab::Build(std::shared_ptr<const nlohmann::json> tree, std::string_view sourceName,
                          const ComponentRegistry& registry) {
    PrefabBuild result;
    if (!tree) {
        result.error = "prefab '" + std::string(sourceName) + "': no content";
        return result;
    }
    BuildContext ctx{registry, std::string(sourceName), {}, {}, {}};
    auto root = BuildNode(*tree, ctx, "");
    if (root) {
        for (size_t i = 0; i < ctx.references.size(); ++i) {
            Node* target = FindByPath(*root, ctx.references[i].first);
            if (!target) {
                ctx.Fail(ctx.referenceOwners[i], "no node at '" + ctx.references[i].first + "'");
                root.reset();
                break;
            }
            ctx.references[i].second(target);
        }
    }
    if (!root) {
        result.error = ctx.error;
        return result;
    }
    // This is the last use of tree, so it can be moved. The registry is kept by pointer and must
    // outlive the node.
    root->AddComponent<PrefabSource>(std::string(sourceName), std::move(tree), registry);
    result.root = std::move(root);
    return result;
}

// A failed build leaves parent untouched. error may be null and is written only on failure.
Node* Prefab::Instantiate(std::shared_ptr<const nlohmann::json> tree, std::string_view sourceName,
                          Node& parent, std::string* error, const ComponentRegistry& registry) {
    PrefabBuild build = Build(std::move(tree), sourceName, registry);
    if (!build) {
        if (error) {
            *error = build.error;
        }
        return nullptr;
    }
    return &parent.AddChild(std::move(build.root));
}

// Rebuilds from the stored JSON instead of copying the live node, so run-time changes to the
// template don't carry over. The node passed in must itself hold the PrefabSource; a child of a
// built root doesn't get one from that build.
Node* Prefab::Clone(const Node& templateRoot, Node& parent, std::string* error) {
    const auto* source = templateRoot.GetComponent<PrefabSource>();
    if (!source) {
        if (error) {
            *error = "node '" + templateRoot.Name() + "' was not built from a prefab";
        }
        return nullptr;
    }
    return Instantiate(source->Tree(), source->Key(), parent, error, source->Registry());
}

}  // namespace engine
