/*
 * Simulates a pool of particles: Update ages and moves the living, drops the expired and then
 * emits new ones at a steady rate, while Burst adds many at once. Both go through Spawn, which
 * enforces the bound, and the share scales rate, burst and bound alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

void ParticleSystem::Update(float deltaTime, const glm::vec3& origin) {
    if (deltaTime <= 0) {
        return;
    }
    for (Particle& p : m_particles) {
        p.age += deltaTime;
        p.velocity += settings.acceleration * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Removed before emitting, so the places freed can be filled in the same step.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting) {
        m_carry = 0;
        return;
    }
    // Fractions of a particle carry over: 30 a second over 0.05 s gives 1.5, so one spawns and 0.5
    // waits.
    m_carry += std::max(0.0f, settings.rate * rateScale * Share()) * deltaTime;
    // A long frame does not pour out more than the bound.
    m_carry = std::min(m_carry, static_cast<float>(Bound()));
    while (m_carry >= 1) {
        m_carry -= 1;
        Spawn(origin);
    }
}

void ParticleSystem::Burst(size_t count, const glm::vec3& origin) {
    // Rounded up, so a small burst survives a low share: 3 at 0.5 gives 2, and only a share of 0
    // gives none.
    const auto scaled = static_cast<size_t>(std::ceil(static_cast<float>(count) * Share()));
    for (size_t i = 0; i < std::min(scaled, Bound()); ++i) {
        Spawn(origin);
    }
}

float ParticleSystem::Share() const {
    return std::clamp(share, 0.0f, 1.0f);
}

size_t ParticleSystem::Bound() const {
    return static_cast<size_t>(std::ceil(static_cast<float>(settings.maxParticles) * Share()));
}

void ParticleSystem::Clear() {
    m_particles.clear();
    m_carry = 0;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(settings.startColor, settings.endColor, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return glm::mix(settings.startSize, settings.endSize, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

void ParticleSystem::Spawn(const glm::vec3& origin) {
    // Lowering the share removes no living particle; spawning pauses until enough have expired.
    if (m_particles.size() >= Bound()) {
        return;
    }
    Particle p;
    p.position = origin + glm::vec3(Random(), Random(), Random()) * settings.area * 0.5f;
    p.velocity = settings.velocity + glm::vec3(Random(), Random(), Random()) * settings.velocitySpread;
    // The floor keeps life above zero, which ColorOf and SizeOf divide by.
    p.life = std::max(0.05f, settings.lifetime * (1 + settings.lifetimeSpread * Random()));
    m_particles.push_back(p);
    ++m_emitted;
}

float ParticleSystem::Random() {
    // xorshift: cheap, and the same sequence on every run for a given seed.
    m_seed ^= m_seed << 13;
    // The seed must not be 0, which these steps would leave at 0 for good.
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    // For a 32-bit seed the shift leaves 24 bits, which a float holds exactly; the result runs
    // from -1 up to just under 1, with 2^23 giving 0.
    return static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace engine
