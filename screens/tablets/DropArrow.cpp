#include "screens/tablets/DropArrow.h"

#include "core/GameEntry.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Animator.h"

namespace hall {

void DropArrow::Update(const engine::FrameTime&) {
    auto* animator = GetNode().GetComponent<engine::Animator>();
    if (!animator || !animator->ConsumeTrigger("play")) {
        return;
    }
    const float angle = animator->GetBool("btnState") ? 180.0f : 0.0f;
    engine::TweenManager& tweens = GameEntry::Tween();
    tweens.Kill(&GetNode());
    tweens.DOLocalRotate(GetNode(), glm::vec3(0, 0, angle), kTurnSeconds);
}

}  // namespace hall
