#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class Asset;
}

namespace hall {

// One entry of a sprite set as it is authored: a name and its picture.
struct SpriteItem {
    std::string m_SpriteName;
    std::shared_ptr<const engine::Sprite> Sprite;
};

// A set of named icons (the shipped "IconAssets" and "IconBigAssets"), looked up by name.
class SpritesAsset {
public:
    SpritesAsset() = default;
    explicit SpritesAsset(const std::vector<SpriteItem>& items);
    // The set held by a loaded asset; null when the asset is no sprite set.
    static std::shared_ptr<SpritesAsset> FromAsset(const std::shared_ptr<engine::Asset>& asset);

    // The first sprite whose name equals iconName exactly; null when there is none.
    std::shared_ptr<const engine::Sprite> GetIcon(std::string_view iconName) const;

    std::vector<std::shared_ptr<const engine::Sprite>> m_SpritesAssets;
};

}  // namespace hall
