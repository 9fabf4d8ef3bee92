/*
 * Polls the animator for its "play" trigger on every update, holds the wanted direction as a
 * pending turn and switches the picture when the countdown runs out. Disabling takes a trigger not
 * yet read and finishes the turn without waiting.
 */
#include "screens/tablets/DropArrow.h"

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"

namespace hall {

void DropArrow::TakeTrigger() {
    if (auto* animator = GetNode().GetComponent<engine::Animator>();
        animator && animator->ConsumeTrigger("play")) {
        m_turningTo = animator->GetBool("btnState");
        // A trigger that comes during a turn replaces the target and starts the tenth of a second
        // again.
        m_left = kTurnSeconds;
    }
}

void DropArrow::FinishTurn() {
    if (!m_turningTo) {
        return;
    }
    if (engine::Node* up = GetNode().Find("up")) {
        up->SetActive(*m_turningTo);
    }
    m_turningTo.reset();
}

void DropArrow::Update(const engine::FrameTime& time) {
    TakeTrigger();
    if (!m_turningTo) {
        return;
    }
    m_left -= time.deltaTime;
    if (m_left <= 0) {
        FinishTurn();
    }
}

void DropArrow::OnDisable() {
    TakeTrigger();
    FinishTurn();
}

}  // namespace hall
