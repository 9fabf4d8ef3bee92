#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace hall {

// The offering icons of the visit's sets (UserInfoCompoent::LoadUIIcon): small ones for the grids,
// big ones for the purchase panel. Until the sets are loaded, or for a name they lack, there is no
// icon.
struct OfferingIcons {
    static std::shared_ptr<const engine::Sprite> Small(std::string_view name);
    static std::shared_ptr<const engine::Sprite> Big(std::string_view name);
};

}  // namespace hall
