#pragma once

#include <any>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class EntityGroup;
class EntityManager;

// The logic component of an entity: the entity manager sets it up each time the entity is shown
// (OnInit, then OnShow, both with the show's user data) and tells it when it is hidden.
class EntityLogic : public Component {
public:
    int Id() const { return m_id; }
    const std::string& AssetName() const { return m_assetName; }
    EntityGroup* Group() const { return m_group; }
    EntityManager* Manager() const { return m_manager; }

    virtual void OnInit(const std::any& userData) { (void)userData; }
    virtual void OnShow(const std::any& userData) { (void)userData; }
    virtual void OnHide() {}

private:
    friend class EntityManager;
    int m_id = 0;
    std::string m_assetName;
    EntityGroup* m_group = nullptr;
    EntityManager* m_manager = nullptr;
};

}  // namespace engine
