/*
 * Checks that the quality steps run downwards from High to Low, that the setting picks a step by
 * its name, and that particle emitters obey the step of their scene. The first two parts only
 * compare values. The last one hands a step to a Scene through SceneServices, attaches the scene
 * to a FrameLoop, advances two seconds and counts the particles alive.
 */
#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

#include "engine/base/FrameLoop.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneServices.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

TEST(RenderQuality, EachStepDownKeepsNoMoreOfAnyEffect) {
    EXPECT_EQ(StepsOf(RenderQuality::High).particleShare, QualitySteps{}.particleShare);
    EXPECT_EQ(StepsOf(RenderQuality::High).pointLights, QualitySteps{}.pointLights);
    // Ordered from best to lowest, since the loop compares each step with the one before it.
    const RenderQuality order[] = {RenderQuality::High, RenderQuality::Medium, RenderQuality::Low};
    for (size_t i = 1; i < std::size(order); ++i) {
        const QualitySteps higher = StepsOf(order[i - 1]);
        const QualitySteps lower = StepsOf(order[i]);
        SCOPED_TRACE(NameOf(order[i]));
        EXPECT_LT(lower.particleShare, higher.particleShare);
        // Glow is a flag, so two neighbouring steps may agree on it; only its absence at Low is
        // fixed, further down.
        EXPECT_LE(lower.glowParticles, higher.glowParticles);
        EXPECT_LT(lower.pointLights, higher.pointLights);
        // The tolerance grows as quality falls, so this comparison points the other way.
        EXPECT_GT(lower.outlineTolerancePixels, higher.outlineTolerancePixels);
    }
    EXPECT_FALSE(StepsOf(RenderQuality::Low).glowParticles);
    for (RenderQuality q : order) {
        EXPECT_EQ(QualityNamed(NameOf(q)), q);
    }
}

TEST(RenderQuality, TheSettingNamesTheStepAndAnythingElseDrawsHigh) {
    struct Case {
        const char* name;
        Settings::Value value;
        RenderQuality expected;
    };
    const Case cases[] = {
        {"low", std::string("low"), RenderQuality::Low},
        {"medium", std::string("medium"), RenderQuality::Medium},
        {"high", std::string("high"), RenderQuality::High},
        {"an unknown name", std::string("ultra"), RenderQuality::High},
        {"another case", std::string("Low"), RenderQuality::High},
        {"a number", 0, RenderQuality::High},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        // Settings has a setter for each type, so the type held by the variant picks the call. The
        // number has to go in through SetInt, or the case would not show what happens to a value
        // that is no string.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    settings.SetString(kQualitySetting, v);
                } else if constexpr (std::is_same_v<T, int>) {
                    settings.SetInt(kQualitySetting, v);
                }
            },
            c.value);
        EXPECT_EQ(QualityFromSettings(settings), c.expected);
    }
    // With nothing stored under the key the answer is High as well.
    EXPECT_EQ(QualityFromSettings(Settings{}), RenderQuality::High);
}

// Emitters take the quality step of their scene: fewer particles a step down, and no glow at the
// lowest; without a step they draw everything.
TEST(RenderQuality, EmittersFollowTheirScenesStep) {
    struct Case {
        std::optional<RenderQuality> quality;
        size_t flames;  // alive after two seconds: a rate of 40 and a life of 0.5 s, at most 24
        size_t glows;   // a rate of 10 and a life of 2 s, at most 8
    };
    // Flames settle at 40 * 0.5 = 20, below their cap of 24, so their rate decides: half of it
    // leaves 10, a quarter 5. Glows would reach 10 * 2 = 20, so their cap of 8 decides, and the 4
    // at Medium shows that the cap shrinks too.
    const Case cases[] = {{std::nullopt, 20, 8},
                          {RenderQuality::High, 20, 8},
                          {RenderQuality::Medium, 10, 4},
                          {RenderQuality::Low, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality ? NameOf(*c.quality) : "no step");
        // The services keep a pointer to this local, so it is declared before the scene and
        // outlives it. A null pointer stands for a scene without a step.
        QualitySteps steps = c.quality ? StepsOf(*c.quality) : QualitySteps{};
        FrameLoop loop;
        SceneServices services;
        services.Loop = &loop;
        services.Quality = c.quality ? &steps : nullptr;
        Scene scene("Hall", &services);
        scene.Attach(loop);
        auto emitter = [&scene](const char* name, float rate, float life, size_t most, bool glow) {
            auto& e = scene.CreateRoot(name).AddComponent<ParticleEmitter>();
            e.system.settings.rate = rate;
            e.system.settings.lifetime = life;
            e.system.settings.lifetimeSpread = 0;
            e.system.settings.maxParticles = most;
            e.system.settings.glow = glow;
            return &e;
        };
        ParticleEmitter* flame = emitter("flame", 40, 0.5f, 24, false);
        ParticleEmitter* glow = emitter("glow", 10, 2, 8, true);
        // 120 frames of 1/60 s make two seconds, four flame lifetimes, so births and deaths have
        // long balanced out.
        loop.Advance(120, 1.0f / 60);
        // A flame at the very end of its life may or may not be counted, depending on where the
        // frame falls, hence the margin of one. The glows sit at their cap and are compared
        // exactly.
        EXPECT_NEAR(static_cast<double>(flame->system.Particles().size()), static_cast<double>(c.flames), 1);
        EXPECT_EQ(glow->system.Particles().size(), c.glows);
        // Twelve is more than any cap here, so a burst must not get past the reduced cap, nor
        // bring back glow at Low.
        glow->Burst(12);
        EXPECT_EQ(glow->system.Particles().size(), c.glows);
    }
}

}  // namespace
}  // namespace engine
