#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class AssetDatabase;
}

namespace hall {

class SpritesAsset;

// The small ("IconAssets") and big ("IconBigAssets") icon sets the offering screens draw items
// with, loaded once. Until they are loaded, or for a name they lack, there is no icon.
struct OfferingIcons {
    static void Load(engine::AssetDatabase& assets);
    static void Set(std::shared_ptr<SpritesAsset> small, std::shared_ptr<SpritesAsset> big);
    static std::shared_ptr<const engine::Sprite> Small(std::string_view name);
    static std::shared_ptr<const engine::Sprite> Big(std::string_view name);
};

}  // namespace hall
