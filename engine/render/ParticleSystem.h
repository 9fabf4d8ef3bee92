#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How an emitter makes its particles. Sizes and colours go linearly from start to end over a
// particle's life; velocities get a random spread and a constant acceleration (buoyancy, drift).
struct ParticleSettings {
    float rate = 10;              // particles a second while emitting
    float lifetime = 1;           // seconds
    float lifetimeSpread = 0.3f;  // a fraction of lifetime, taken at random either way
    glm::vec3 velocity{0, 1, 0};
    glm::vec3 velocitySpread{0.1f};  // a random offset up to this on each axis
    glm::vec3 acceleration{0};
    glm::vec3 area{0};  // particles start anywhere in this box around the emitter
    float startSize = 0.1f;
    float endSize = 0.05f;
    glm::vec4 startColor{1};
    glm::vec4 endColor{1, 1, 1, 0};
    bool additive = true;      // glowing light; otherwise blended over (smoke)
    bool glow = false;         // a soft light around a flame, not the flame: a lower quality drops it
    size_t maxParticles = 64;  // the bound: no more live at once, and no more in one burst
};

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float life = 1;
};

// The particles of one emitter in world space, updated without any graphics so that the hall can
// run and be tested headless.
class ParticleSystem {
public:
    ParticleSettings settings;
    bool emitting = true;
    float rateScale = 1;  // a fire dying down lowers it towards 0
    float share = 1;      // the quality step's share of rate, bound and bursts, in [0, 1]

    explicit ParticleSystem(uint32_t seed = 1) : m_seed(seed ? seed : 1) {}

    // Ages, moves and drops particles, then emits the frame's share at origin.
    void Update(float deltaTime, const glm::vec3& origin);
    // Emits count particles at once (a sparkle), within the bound.
    void Burst(size_t count, const glm::vec3& origin);
    void Clear();

    const std::vector<Particle>& Particles() const { return m_particles; }
    uint64_t Emitted() const { return m_emitted; }
    // The most particles alive at once: the settings' bound times the share, at least one
    // while the share is above 0.
    size_t Bound() const;
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    float Share() const;
    void Spawn(const glm::vec3& origin);
    float Random();  // in [-1, 1)

    std::vector<Particle> m_particles;
    float m_carry = 0;  // fractional particles owed to the next frame
    uint64_t m_emitted = 0;
    uint32_t m_seed;
};

}  // namespace engine
