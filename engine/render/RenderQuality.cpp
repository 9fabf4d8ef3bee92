#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

struct Named {
    RenderQuality quality;
    std::string_view name;
};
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
    return {};
}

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

std::vector<DrawLight> LightsInUse(const std::vector<DrawLight>& lights, glm::vec3 eye, size_t pointLights) {
    const size_t count = std::min(lights.size(), DrawList::kMaxLights);
    std::vector<size_t> points;
    for (size_t i = 0; i < count; ++i) {
        if (lights[i].kind == DrawLight::Kind::Point) {
            points.push_back(i);
        }
    }
    std::vector<bool> keep(count, true);
    if (points.size() > pointLights) {
        // What a light does for the view: how strong and how far it reaches, over how far it is
        // from the eye. Of two alike, the earlier in the list.
        auto weight = [&](size_t i) {
            const DrawLight& light = lights[i];
            return light.intensity * light.range / std::max(glm::distance(light.position, eye), 1e-3f);
        };
        std::stable_sort(points.begin(), points.end(),
                         [&](size_t a, size_t b) { return weight(a) > weight(b); });
        for (size_t i = pointLights; i < points.size(); ++i) {
            keep[points[i]] = false;
        }
    }
    std::vector<DrawLight> used;
    for (size_t i = 0; i < count; ++i) {
        if (keep[i]) {
            used.push_back(lights[i]);
        }
    }
    return used;
}

}  // namespace engine
