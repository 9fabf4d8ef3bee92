#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class Frustum;

// Chooses the DrawList::kMaxLights lights a frame is lit by, of a scene that may hold more: every
// directional light (in list order, as many as fit), then of the point lights that reach what the
// view shows those that do most for it: the strongest and widest reaching for their distance
// from the eye (intensity times range over distance). A point light whose reach lies wholly
// outside the view lights nothing seen and is left out.
//
// Flickering lights change their intensity every frame, so two of near-equal importance would
// trade places frame by frame and the picture would blink: a light chosen in the last frame stays
// until one left out does more than kKeepFactor times as much. The lights chosen keep the order of
// the list.
class LightChoice {
public:
    static constexpr float kKeepFactor = 2;

    std::vector<DrawLight> Choose(const std::vector<DrawLight>& lights, glm::vec3 eye, const Frustum& view,
                                  size_t pointLights);

private:
    std::vector<const void*> m_chosen;  // the sources of the point lights chosen last frame
};

}  // namespace engine
