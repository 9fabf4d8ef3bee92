/*
 * Hands a change of the component's own switch to its node, whose m_effective flag decides
 * together with m_enabled whether OnEnable or OnDisable is due.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    m_node->ComponentActivation(*this, m_node->m_effective);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_node->m_effective;
}

SceneServices* Component::Services() const {
    Scene* scene = m_node->GetScene();
    return scene ? scene->Services() : nullptr;
}

}  // namespace engine
