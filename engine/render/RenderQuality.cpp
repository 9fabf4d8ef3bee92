/*
 * Turns quality steps into drawing limits and into names and back, and picks the step from the
 * settings, falling back to High when they give no known name.
 */
#include "engine/render/RenderQuality.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

struct Named {
    RenderQuality quality;
    std::string_view name;
};
// Both lookups search this table, so a new step needs a row here as well as a case in StepsOf.
constexpr std::array<Named, 3> kNames{{
    {RenderQuality::Low, "low"},
    {RenderQuality::Medium, "medium"},
    {RenderQuality::High, "high"},
}};

}  // namespace

QualitySteps StepsOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return {0.25f, false, 2, 2.0f};
        case RenderQuality::Medium:
            return {0.5f, true, 4, 1.0f};
        case RenderQuality::High:
            break;
    }
    // High takes the defaults of QualitySteps' own fields, so full quality is changed there.
    return {};
}

// The match is exact: "High" with a capital is not found.
std::optional<RenderQuality> QualityNamed(std::string_view name) {
    for (const Named& n : kNames) {
        if (n.name == name) {
            return n.quality;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(RenderQuality quality) {
    for (const Named& n : kNames) {
        if (n.quality == quality) {
            return n.name;
        }
    }
    return {};
}

RenderQuality QualityFromSettings(const Settings& settings) {
    // Asked first, so that an unset value gives no warning.
    if (!settings.HasSetting(kQualitySetting)) {
        return RenderQuality::High;
    }
    const std::string name = settings.GetString(kQualitySetting);
    if (auto quality = QualityNamed(name)) {
        return *quality;
    }
    Log::Warning(std::string(kQualitySetting) + " '" + name +
                 "' is none of high, medium, low: high is drawn");
    return RenderQuality::High;
}

}  // namespace engine
