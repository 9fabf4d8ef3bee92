/*
 * Looks up a bool without adding it; unknown names are false.
 */
#include "engine/ui/Animator.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

}  // namespace engine
