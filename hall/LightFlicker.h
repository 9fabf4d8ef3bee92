#pragma once

#include <random>

#include "engine/scene/Component.h"

namespace engine {
class FieldReader;
class Light;
}  // namespace engine

namespace hall {

// Makes a light waver like a flame, between baseIntensity - flickerIntensity and baseIntensity.
class LightFlicker : public engine::Component {
public:
    bool flicker = true;
    float flickerIntensity = 0.5f;
    float baseIntensity = 0;
    engine::Light* lightComp = nullptr;

    void Awake() override;
    void Update(const engine::FrameTime& time) override;

    static void ReadFields(LightFlicker& l, engine::FieldReader& f);

private:
    std::mt19937 m_random{std::random_device{}()};
};

}  // namespace hall
