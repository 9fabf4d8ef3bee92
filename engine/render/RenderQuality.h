#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/render/DrawList.h"

namespace engine {

class Settings;

// How much of the scene's effects a device draws. "high", the default, is everything; a slow
// device lowers it through the setting kQualitySetting.
enum class RenderQuality { Low, Medium, High };

inline constexpr const char* kQualitySetting = "render.quality";

// What a quality step keeps.
struct QualitySteps {
    // The share of every particle emitter's rate, bound and bursts.
    float particleShare = 1;
    // Whether emitters marked as glow (the large soft light around a flame, costly in pixels) emit.
    bool glowParticles = true;
    // The point lights a frame is lit by at most (those that do most for the view, LightChoice);
    // directional ones always stay.
    size_t pointLights = DrawList::kMaxLights;
    // How far the outline of a coarser round shape may stray, in pixels (detail levels).
    float outlineTolerancePixels = 0.5f;
};

QualitySteps StepsOf(RenderQuality quality);
// "high", "medium" or "low"; nothing for any other name.
std::optional<RenderQuality> QualityNamed(std::string_view name);
std::string_view NameOf(RenderQuality quality);
// The step the settings name under kQualitySetting: high when unset, and high with a warning in
// the log when the value names no step.
RenderQuality QualityFromSettings(const Settings& settings);

}  // namespace engine
