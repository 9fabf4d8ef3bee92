/*
 * Runs the particle system at its node's world position, once FollowQuality has applied the
 * scene's quality step, on each Update and Burst.
 */
#include "engine/scene/ParticleEmitter.h"

#include "engine/render/RenderQuality.h"
#include "engine/scene/SceneServices.h"

namespace engine {

void ParticleEmitter::Update(const FrameTime& time) {
    if (FollowQuality()) {
        system.Update(time.deltaTime, GetNode().Position());
    }
}

void ParticleEmitter::Burst(size_t count) {
    if (FollowQuality()) {
        system.Burst(count, GetNode().Position());
    }
}

bool ParticleEmitter::FollowQuality() {
    const SceneServices* services = Services();
    const QualitySteps steps = services && services->Quality ? *services->Quality : QualitySteps{};
    system.share = steps.particleShare;
    // The callers skip a dropped system from here on, so particles left in it would no longer be
    // advanced.
    if (system.settings.glow && !steps.glowParticles) {
        system.Clear();
        return false;
    }
    return true;
}

}  // namespace engine
