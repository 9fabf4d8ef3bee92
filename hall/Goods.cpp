/*
 * Runs a burning offering from its set-up with a PropArg to the moment the hall removes it. Update
 * counts only while needFire is set and an item row is known, fades the particle emitters and
 * finally hands the entity to House::RemoveFire. OnHide takes the entity out of the shared hall
 * state, which holds raw pointers to it.
 */
#include "hall/Goods.h"

#include <algorithm>

#include "core/GameEntry.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "hall/House.h"
#include "hall/PropArg.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void Goods::OnInit(const std::any& userData) {
    const auto* arg = std::any_cast<PropArg>(&userData);
    if (!arg) {
        return;
    }
    needFire = false;
    timer = 0;
    if (arg->needAnim) {
        SetPos(glm::vec3(0));
    }
    if (arg->rItem) {
        SetDRItem(*arg->rItem);
    }
    cTime = arg->time;
}

void Goods::OnHide() {
    // No registry of the hall may keep an offering that is gone.
    if (!GameEntry::IsFilled()) {
        return;
    }
    UserInfoCompoent& state = GameEntry::UserInfo();
    std::erase(state.Entities, this);
    std::erase(state.EntitiesH, this);
    std::erase(state.EntitiesCMD, this);
    std::erase_if(state.PosDic, [this](const auto& kv) { return kv.second == this; });
    std::erase_if(state.FireDics, [this](const auto& kv) { return kv.second == this; });
    needFire = false;
}

void Goods::Update(const engine::FrameTime& time) {
    if (!needFire || !dRItem) {
        return;
    }
    timer += time.deltaTime;
    // The flames and embers die down over the last seconds of the burning.
    constexpr float kDyingSeconds = 5;
    const float left = static_cast<float>(dRItem->Cont) - timer;
    // With Cont 60 and timer 57, left is 3 and the strength 0.6; more than five seconds before the
    // end it is clamped to 1.
    const float strength = std::clamp(left / kDyingSeconds, 0.0f, 1.0f);
    for (auto* emitter : GetNode().GetComponentsInChildren<engine::ParticleEmitter>()) {
        emitter->system.rateScale = strength;
    }
    if (timer > static_cast<float>(dRItem->Cont)) {
        timer = 0;
        // Cleared before the call so that the next Update cannot put the same fire out twice.
        needFire = false;
        if (House* house = GameEntry::UserInfo().CHouse) {
            house->RemoveFire(*this);
        }
    }
}

}  // namespace hall
