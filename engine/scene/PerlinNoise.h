#pragma once

namespace engine {

// Two-dimensional gradient noise, smooth and repeatable, roughly in [0, 1] (values just outside can
// occur; callers clamp).
float PerlinNoise(float x, float y);

}  // namespace engine
