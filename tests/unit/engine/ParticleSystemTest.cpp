/*
 * Steps a particle system with fixed time steps and checks how many particles it emits, how many
 * it keeps, and how each one moves and fades. Update both emits and ages particles, while Burst
 * adds some at once, and both are held to the same bound. Emitted() is a running total, whereas
 * Particles() holds just the living ones.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// With no spread each particle lives exactly the given lifetime, which makes the counts
// predictable.
ParticleSystem Steady(float rate, float lifetime, size_t most) {
    ParticleSystem s;
    s.settings.rate = rate;
    s.settings.lifetime = lifetime;
    s.settings.lifetimeSpread = 0;
    s.settings.maxParticles = most;
    return s;
}

TEST(ParticleSystem, EmitsAtItsRateAndKeepsAsManyAsLiveAtOnce) {
    ParticleSystem s = Steady(20, 1, 100);
    for (int i = 0; i < 10; ++i) {
        s.Update(0.05f, {0, 0, 0});
    }
    EXPECT_EQ(s.Emitted(), 10u);
    for (int i = 0; i < 60; ++i) {
        s.Update(0.05f, {0, 0, 0});
    }
    // A second of life at 20 a second: about 20 alive, the rest gone.
    EXPECT_EQ(s.Emitted(), 70u);
    EXPECT_NEAR(static_cast<double>(s.Particles().size()), 20, 1);
}

TEST(ParticleSystem, StaysWithinItsBoundEvenAfterALongFrame) {
    ParticleSystem s = Steady(1000, 5, 16);
    // Three seconds at 1000 a second ask for 3000 particles; the bound cuts that to 16, and a
    // burst into a full system adds nothing.
    s.Update(3, {0, 0, 0});
    EXPECT_EQ(s.Particles().size(), 16u);
    s.Burst(100, {0, 0, 0});
    EXPECT_EQ(s.Particles().size(), 16u);
}

// A quality step's share thins the rate, the bound and bursts alike.
TEST(ParticleSystem, AShareThinsTheRateTheBoundAndBursts) {
    struct Case {
        float share;
        uint64_t emitted;  // in half a second at 20 a second
        size_t bound;      // of 16
        size_t burst;      // of 6
    };
    // At a share of 0.25 the rate is 5 a second, so half a second gives 2.5 and 2 whole particles
    // are out; the bound is 16 / 4 = 4, and a burst of 1.5 rounds up to 2. A share above 1 counts
    // as 1.
    const Case cases[] = {{1, 10, 16, 6}, {0.5f, 5, 8, 3}, {0.25f, 2, 4, 2}, {0, 0, 0, 0}, {2, 10, 16, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        ParticleSystem s = Steady(20, 5, 16);
        s.share = c.share;
        for (int i = 0; i < 10; ++i) {
            s.Update(0.05f, {0, 0, 0});
        }
        EXPECT_EQ(s.Emitted(), c.emitted);
        EXPECT_EQ(s.Bound(), c.bound);
        // Empties the system so that the count after the burst is the burst's alone.
        s.Clear();
        s.Burst(6, {0, 0, 0});
        EXPECT_EQ(s.Particles().size(), c.burst);
        s.settings.rate = 1000;
        s.Update(3, {0, 0, 0});
        EXPECT_EQ(s.Particles().size(), c.bound);
    }
}

TEST(ParticleSystem, NoneComeWhenStoppedOrScaledToNothingAndTheLastOnesDie) {
    for (const bool stop : {true, false}) {
        ParticleSystem s = Steady(30, 0.5f, 64);
        s.Update(0.5f, {0, 0, 0});
        ASSERT_GT(s.Particles().size(), 0u);
        if (stop) {
            s.emitting = false;
        } else {
            s.rateScale = 0;
        }
        const uint64_t emitted = s.Emitted();
        // One second in all, twice the lifetime, so even the youngest particle dies.
        for (int i = 0; i < 10; ++i) {
            s.Update(0.1f, {0, 0, 0});
        }
        EXPECT_EQ(s.Emitted(), emitted) << stop;
        EXPECT_TRUE(s.Particles().empty()) << stop;
    }
}

TEST(ParticleSystem, ParticlesMoveAndChangeSizeAndColourOverTheirLife) {
    ParticleSystem s = Steady(10, 2, 8);
    s.settings.velocity = {0, 1, 0};
    s.settings.velocitySpread = {0, 0, 0};
    s.settings.acceleration = {0.5f, 0, 0};
    s.settings.startSize = 0.2f;
    s.settings.endSize = 0.6f;
    s.settings.startColor = {1, 1, 0, 1};
    s.settings.endColor = {1, 0, 0, 0};
    s.Burst(1, {2, 0, 0});
    s.Update(1, {2, 0, 0});
    s.emitting = false;
    // Update has also emitted at 10 a second, so this relies on the burst's particle staying first
    // in the list.
    const Particle& p = s.Particles().front();
    EXPECT_NEAR(p.position.y, 1, 1e-5f);
    // The step applies acceleration to velocity before moving: 2 + 0.5 * 1 = 2.5, where the exact
    // formula would give 2.25.
    EXPECT_NEAR(p.position.x, 2.5f, 1e-5f);  // drifted by the acceleration
    // Age 1 of 2 is half of its life, so size and colour are midway between start and end.
    EXPECT_NEAR(s.SizeOf(p), 0.4f, 1e-5f);
    EXPECT_NEAR(s.ColorOf(p).g, 0.5f, 1e-5f);
    EXPECT_NEAR(s.ColorOf(p).a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
