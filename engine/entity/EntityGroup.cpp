/*
 * Works out a group's members on demand by filtering the manager's ordered list, so each call
 * costs a full pass.
 */
#include "engine/entity/EntityGroup.h"

#include "engine/entity/EntityManager.h"

namespace engine {

std::vector<EntityLogic*> EntityGroup::GetAllEntities() const {
    std::vector<EntityLogic*> found;
    for (EntityLogic* e : m_manager.GetAllLoadedEntities()) {
        if (e->Group() == this) {
            found.push_back(e);
        }
    }
    return found;
}

}  // namespace engine
