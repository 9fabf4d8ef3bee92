#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/MeshData.h"

namespace engine {

// The CPU mesh of a built-in primitive (sizes as listed at Primitive). Pictures on a face read the
// right way up to a viewer outside it; every triangle winds counter-clockwise about its normal.
// Primitive::Custom has no mesh of its own and gives an empty one.
MeshData MakePrimitiveMesh(Primitive primitive);

}  // namespace engine
