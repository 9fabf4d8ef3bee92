#pragma once

#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

// Flames, embers, smoke and sparkles at a node: the particles live in world space, so smoke keeps
// drifting where it rose. A burst emitter (rate 0) only emits when asked.
class ParticleEmitter : public Component {
public:
    ParticleSystem system{NextSeed()};

    void Update(const FrameTime& time) override;
    // An inactive node keeps no particles hanging in the air for when it comes back.
    void OnDisable() override { system.Clear(); }
    void Burst(size_t count);

private:
    // Takes the scene's quality step; false when it drops this emitter altogether.
    bool FollowQuality();
    // Emitters side by side must not move in step.
    static uint32_t NextSeed() {
        static uint32_t next = 0x9e3779b9u;
        next = next * 1664525u + 1013904223u;
        return next;
    }
};

}  // namespace engine
