#include "screens/tablets/DropArrow.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"

namespace hall {

void DropArrow::Update(const engine::FrameTime& time) {
    if (auto* animator = GetNode().GetComponent<engine::Animator>();
        animator && animator->ConsumeTrigger("play")) {
        m_turningTo = animator->GetBool("btnState");
        m_left = kTurnSeconds;
    }
    if (!m_turningTo) {
        return;
    }
    m_left -= time.deltaTime;
    if (m_left > 0) {
        return;
    }
    if (engine::Node* up = GetNode().Find("up")) {
        up->SetActive(*m_turningTo);
    }
    m_turningTo.reset();
}

}  // namespace hall
