#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/MeshData.h"

namespace engine {

// The CPU mesh of a built-in primitive (sizes as listed at Primitive). Pictures on a face read the
// right way up to a viewer outside it; every triangle winds counter-clockwise about its normal.
// Primitive::Custom has no mesh of its own and gives an empty one.
//
// Round primitives (cylinder, sphere, cone) come in detail levels, 0 the finest: each coarser level
// has fewer segments around, for when the shape covers only a few pixels. Box and quad are the
// same at every level.
inline constexpr int kDetailLevels = 3;
MeshData MakePrimitiveMesh(Primitive primitive, int level = 0);

bool IsRound(Primitive primitive);
// How far the outline of a round primitive at that level may lie inside the true round shape, as
// a fraction of its radius (0 for box and quad).
float OutlineDeviation(Primitive primitive, int level);

}  // namespace engine
