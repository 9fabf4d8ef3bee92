#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/entity/EntityEvents.h"
#include "engine/entity/EntityGroup.h"
#include "engine/entity/EntityLogic.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

class AssetDatabase;
class EventBus;
class Scene;

// Shows prefabs as entities in named groups. A show is asynchronous: the asset loads through the
// asset database and the prefab is placed under its group's root node on a later frame; then the
// logic is set up and ShowEntitySuccessEventArgs (or ShowEntityFailureEventArgs) is fired on the
// bus. Hiding takes the entity out at once (its node is freed at the end of the frame); hiding an
// entity that is still loading cancels the show.
class EntityManager : public IEntityShower {
public:
    EntityManager(AssetDatabase& assets, EventBus& events,
                  const ComponentRegistry& registry = ComponentRegistry::Global());
    ~EntityManager();
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // The scene whose root "Entity" holds the group roots. Entities of an earlier scene are hidden.
    void SetScene(Scene* scene);

    bool AddEntityGroup(const std::string& name);
    bool HasEntityGroup(const std::string& name) const;
    EntityGroup* GetEntityGroup(const std::string& name) const;

    // logicType names a component type of the registry deriving from EntityLogic; the logic is
    // added to the placed prefab's root and set up with userData.
    void ShowEntity(int entityId, std::string_view logicType, std::string_view assetName,
                    std::string_view groupName, std::any userData);
    void ShowEntity(int entityId, std::string_view logicType, std::string_view assetName,
                    std::string_view groupName) override {
        ShowEntity(entityId, logicType, assetName, groupName, std::any());
    }

    bool HasEntity(int entityId) const { return m_entities.count(entityId) > 0; }
    bool IsLoadingEntity(int entityId) const { return m_loading.count(entityId) > 0; }
    EntityLogic* GetEntity(int entityId) const;
    std::vector<EntityLogic*> GetAllLoadedEntities() const;

    void HideEntity(int entityId);
    void HideEntity(EntityLogic& entity) { HideEntity(entity.Id()); }
    void HideAllLoadingEntities() { m_loading.clear(); }
    void HideAllLoadedEntities();

private:
    friend class EntityGroup;
    struct Loading {
        uint64_t serial;
        std::string logicType;
        std::string assetName;
        std::string groupName;
        std::any userData;
    };
    struct Shown {
        NodeRef node;
        EntityLogic* logic;
        EntityGroup* group;
        uint64_t order;
    };
    void OnLoaded(int entityId, uint64_t serial, const std::shared_ptr<class Asset>& asset);
    void Fail(int entityId, const std::string& assetName, const std::string& groupName,
              const std::string& error, std::any userData);
    Node* GroupRoot(EntityGroup& group);

    AssetDatabase& m_assets;
    EventBus& m_events;
    const ComponentRegistry& m_registry;
    Scene* m_scene = nullptr;
    std::map<std::string, std::unique_ptr<EntityGroup>, std::less<>> m_groups;
    std::map<int, Loading> m_loading;
    std::map<int, Shown> m_entities;
    uint64_t m_nextSerial = 1;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace engine
