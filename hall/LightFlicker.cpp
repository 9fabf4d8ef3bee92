/*
 * Varies a light's intensity on each frame by a noise value, downwards from the intensity that
 * Awake found on the light. Without a light on the node, Update does nothing.
 */
#include "hall/LightFlicker.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Light.h"
#include "engine/scene/Node.h"
#include "engine/scene/PerlinNoise.h"

namespace hall {

void LightFlicker::ReadFields(LightFlicker& l, engine::FieldReader& f) {
    f.Bool("flicker", l.flicker);
    f.Float("flickerIntensity", l.flickerIntensity);
}

void LightFlicker::Awake() {
    lightComp = GetNode().GetComponent<engine::Light>();
    if (lightComp) {
        baseIntensity = lightComp->intensity;
    }
}

void LightFlicker::Update(const engine::FrameTime& time) {
    if (!flicker || !lightComp) {
        return;
    }
    // A new random coordinate each frame makes the light jump rather than swell smoothly. The
    // clamp guards against noise slightly outside 0 to 1. With base 1, flickerIntensity 0.5 and v
    // = 0.4 the result is 0.7.
    std::uniform_real_distribution<float> seed(0, 1000);
    const float v = std::clamp(
        engine::PerlinNoise(seed(m_random), static_cast<float>(time.realtimeSinceStartup)), 0.0f, 1.0f);
    lightComp->intensity = (baseIntensity - flickerIntensity) + v * flickerIntensity;
}

}  // namespace hall
