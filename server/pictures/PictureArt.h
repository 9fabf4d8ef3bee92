#pragma once

#include <cstdint>
#include <string>

#include "server/pictures/ImageCodec.h"

namespace hall::server {

// Drawn demo pictures: recognisable shapes and colours, different per seed.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A head-and-shoulders portrait on a soft background; `elder` adds grey hair.
RgbImage DrawPortrait(int width, int height, std::uint32_t seed, bool elder);
// A red festive banner with a golden frame and lanterns, for activities.
RgbImage DrawBanner(int width, int height, std::uint32_t seed);
// A landscape of hills, a pavilion and the moon, for descriptions and rewards.
RgbImage DrawScenery(int width, int height, std::uint32_t seed);

}  // namespace hall::server
