#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class EntityLogic;
class EntityManager;

// A named group of entities; its entities live under its root node.
class EntityGroup {
public:
    EntityGroup(std::string name, EntityManager& manager) : m_name(std::move(name)), m_manager(manager) {}
    const std::string& Name() const { return m_name; }
    // The shown entities of the group, in the order they were shown.
    std::vector<EntityLogic*> GetAllEntities() const;
    size_t EntityCount() const { return GetAllEntities().size(); }
    // Null while the manager has no scene.
    Node* Root() const { return m_root.Get(); }

private:
    friend class EntityManager;
    std::string m_name;
    EntityManager& m_manager;
    NodeRef m_root;
};

}  // namespace engine
