#pragma once

#include <string>
#include <string_view>

#include "engine/events/GameEventArgs.h"

namespace engine {

class Node;

// Shows entities by id; the outcome arrives later on the event bus as one of the two events below.
class IEntityShower {
public:
    virtual ~IEntityShower() = default;
    virtual void ShowEntity(int entityId, std::string_view logicType, std::string_view assetName,
                            std::string_view groupName) = 0;
};

class ShowEntitySuccessEventArgs : public PooledEventArgs<ShowEntitySuccessEventArgs> {
public:
    int EntityId = 0;
    Node* Entity = nullptr;  // the entity's root node
    static ShowEntitySuccessEventArgs* Create(int entityId, Node* entity) {
        auto* args = Acquire();
        args->EntityId = entityId;
        args->Entity = entity;
        return args;
    }
    void Clear() override {
        EntityId = 0;
        Entity = nullptr;
    }
};

class ShowEntityFailureEventArgs : public PooledEventArgs<ShowEntityFailureEventArgs> {
public:
    int EntityId = 0;
    std::string ErrorMessage;
    static ShowEntityFailureEventArgs* Create(int entityId, std::string error) {
        auto* args = Acquire();
        args->EntityId = entityId;
        args->ErrorMessage = std::move(error);
        return args;
    }
    void Clear() override {
        EntityId = 0;
        ErrorMessage.clear();
    }
};

}  // namespace engine
