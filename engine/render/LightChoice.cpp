/*
 * Picks a frame's lights in three passes: directional lights take their places first, point lights
 * in view are weighted and ranked for what is left, and the marked ones are copied out in list
 * order. The choice is remembered by source between calls, so one instance should serve one
 * continuing view.
 */
#include "engine/render/LightChoice.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/Frustum.h"

namespace engine {

std::vector<DrawLight> LightChoice::Choose(const std::vector<DrawLight>& lights, glm::vec3 eye,
                                           const Frustum& view, size_t pointLights) {
    std::vector<bool> keep(lights.size(), false);
    size_t room = DrawList::kMaxLights;
    for (size_t i = 0; i < lights.size() && room > 0; ++i) {
        if (lights[i].kind == DrawLight::Kind::Directional) {
            keep[i] = true;
            --room;
        }
    }

    struct Candidate {
        size_t index;
        float weight;
    };
    std::vector<Candidate> points;
    for (size_t i = 0; i < lights.size(); ++i) {
        const DrawLight& light = lights[i];
        if (light.kind != DrawLight::Kind::Point ||
            !view.MayShow(glm::mat4(1), BoundingSphere{light.position, light.range})) {
            continue;
        }
        // The floor on the distance avoids dividing by zero for a light at the eye. Intensity 2,
        // range 10 and distance 5 weigh 4, or 8 if chosen last frame.
        float weight = light.intensity * light.range / std::max(glm::distance(light.position, eye), 1e-3f);
        if (light.source && std::find(m_chosen.begin(), m_chosen.end(), light.source) != m_chosen.end()) {
            weight *= kKeepFactor;
        }
        points.push_back({i, weight});
    }
    // Of two alike, the earlier in the list.
    std::stable_sort(points.begin(), points.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    const size_t taken = std::min({points.size(), pointLights, room});
    // Replaced only now, because the weighting above still reads last frame's choice. A null
    // source may be stored, but the lookup skips it.
    m_chosen.clear();
    for (size_t i = 0; i < taken; ++i) {
        keep[points[i].index] = true;
        m_chosen.push_back(lights[points[i].index].source);
    }

    std::vector<DrawLight> used;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (keep[i]) {
            used.push_back(lights[i]);
        }
    }
    return used;
}

}  // namespace engine
