/*
 * Moves an entity's node: SetPos and GetPos use the world position, while SetXPos and GetXPos use
 * x relative to the parent.
 */
#include "hall/EntityBase.h"

#include "engine/scene/Node.h"

namespace hall {

void EntityBase::SetPos(const glm::vec3& pos) {
    GetNode().SetPosition(pos);
}

glm::vec3 EntityBase::GetPos() const {
    return GetNode().Position();
}

void EntityBase::SetXPos(float x) {
    glm::vec3 p = GetNode().LocalPosition();
    p.x = x;
    GetNode().SetLocalPosition(p);
}

float EntityBase::GetXPos() const {
    return GetNode().LocalPosition().x;
}

}  // namespace hall
