#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/DRItem.h"
#include "core/XFinder.h"
#include "engine/entity/EntityLogic.h"

namespace hall {

// Base of the hall's entities (the hall itself, tablets, offerings): the item row shown, the key
// it is registered under, a lamp's remaining time, and transform helpers.
class EntityBase : public engine::EntityLogic {
public:
    std::optional<DRItem> dRItem;
    glm::vec3 v3Key{0};
    int cTime = 0;

    int GetItemID() const { return dRItem ? dRItem->Id : 0; }
    int GetItemType() const { return dRItem ? dRItem->Type : 0; }
    std::string GetDesignType() const { return dRItem ? dRItem->DesignType : std::string(); }
    std::string GetDesignName() const { return dRItem ? dRItem->DesignName : std::string(); }
    void SetTime(int tim) { cTime = tim; }
    int GetTime() const { return cTime; }
    void SetKey(const glm::vec3& key) { v3Key = key; }
    void SetPos(const glm::vec3& pos);
    void SeTempPos(const glm::vec3& pos) { SetPos(pos); }
    glm::vec3 GetPos() const;
    void SetXPos(float x);
    float GetXPos() const;

    template <class T>
    T* FindChild(std::string_view childName) {
        return XFinder::FindComponent_DFS<T>(GetNode(), childName);
    }

    virtual void SetDRItem(const DRItem& rItem) { dRItem = rItem; }
    virtual void NeedFire() {}
};

}  // namespace hall
