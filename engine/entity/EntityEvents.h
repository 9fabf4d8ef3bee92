#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/events/GameEventArgs.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows entities by id; the outcome arrives later on the event bus as one of the two events below.
// The logic type is a component type name of the component registry.
class IEntityShower {
public:
    virtual ~IEntityShower() = default;
    virtual void ShowEntity(int entityId, std::string_view logicType, std::string_view assetName,
                            std::string_view groupName) = 0;
};

class ShowEntitySuccessEventArgs : public PooledEventArgs<ShowEntitySuccessEventArgs> {
public:
    int EntityId = 0;
    // The entity's root node as it was shown. Events are delivered a frame later: an entity hidden
    // meanwhile is gone or going, so handlers read LiveEntity(), which is null then.
    Node* Entity = nullptr;
    NodeRef EntityRef;
    std::any UserData;

    Node* LiveEntity() const {
        Node* node = EntityRef.Get();
        return node && !node->IsDestroyed() ? node : nullptr;
    }

    static ShowEntitySuccessEventArgs* Create(int entityId, Node* entity) {
        auto* args = Acquire();
        args->EntityId = entityId;
        args->Entity = entity;
        if (entity) {
            args->EntityRef = entity->Ref();
        }
        return args;
    }
    static ShowEntitySuccessEventArgs* Create(int entityId, Node& entity, std::any userData) {
        auto* args = Create(entityId, &entity);
        args->UserData = std::move(userData);
        return args;
    }
    void Clear() override {
        EntityId = 0;
        Entity = nullptr;
        EntityRef = NodeRef();
        UserData.reset();
    }
};

// An entity could not be shown (unknown group or logic type, id in use, asset missing or not a
// prefab).
class ShowEntityFailureEventArgs : public PooledEventArgs<ShowEntityFailureEventArgs> {
public:
    int EntityId = 0;
    std::string ErrorMessage;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::any UserData;

    static ShowEntityFailureEventArgs* Create(int entityId, std::string error) {
        auto* args = Acquire();
        args->EntityId = entityId;
        args->ErrorMessage = std::move(error);
        return args;
    }
    static ShowEntityFailureEventArgs* Create(int entityId, std::string assetName, std::string groupName,
                                              std::string error, std::any userData) {
        auto* args = Create(entityId, std::move(error));
        args->EntityAssetName = std::move(assetName);
        args->EntityGroupName = std::move(groupName);
        args->UserData = std::move(userData);
        return args;
    }
    void Clear() override {
        EntityId = 0;
        ErrorMessage.clear();
        EntityAssetName.clear();
        EntityGroupName.clear();
        UserData.reset();
    }
};

}  // namespace engine
