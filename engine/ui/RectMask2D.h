#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips its subtree to its rectangle: nothing outside it is drawn or hit.
class RectMask2D : public Component {};

}  // namespace engine
