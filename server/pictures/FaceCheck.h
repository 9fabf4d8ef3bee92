#pragma once

#include <optional>

#include "server/pictures/ImageCodec.h"

namespace hall::server {

// A cheap stand-in for face detection: a photo is fit for a moving picture when enough of it is
// skin-coloured and it is large enough to animate. Deterministic, so tests and demos agree.
bool LooksLikePortrait(const RgbImage& image);

// Where the skin-coloured pixels gather: their mean position in pixels, or nothing without any.
struct SkinCentre {
    double x = 0;
    double y = 0;
};
std::optional<SkinCentre> FindSkinCentre(const RgbImage& image);

}  // namespace hall::server
