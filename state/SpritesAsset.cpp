/*
 * Builds icon sets either from authored entries, which are renamed, or from a loaded sprite set,
 * whose sprites keep their names. Both ways copy the sprites, so the set does not depend on its
 * source.
 */
#include "state/SpritesAsset.h"

#include "engine/resource/Asset.h"

namespace hall {

SpritesAsset::SpritesAsset(const std::vector<SpriteItem>& items) {
    for (const SpriteItem& item : items) {
        if (item.Sprite) {
            // Copied before renaming, because the entry's picture is const and may be shared.
            // Entries without a picture are skipped.
            auto sprite = std::make_shared<engine::Sprite>(*item.Sprite);
            sprite->name = item.m_SpriteName;
            m_SpritesAssets.push_back(std::move(sprite));
        }
    }
}

std::shared_ptr<SpritesAsset> SpritesAsset::FromAsset(const std::shared_ptr<engine::Asset>& asset) {
    auto set = std::dynamic_pointer_cast<engine::SpriteSetAsset>(asset);
    if (!set) {
        return nullptr;
    }
    auto result = std::make_shared<SpritesAsset>();
    for (const engine::Sprite& sprite : set->Sprites()) {
        result->m_SpritesAssets.push_back(std::make_shared<engine::Sprite>(sprite));
    }
    return result;
}

std::shared_ptr<const engine::Sprite> SpritesAsset::GetIcon(std::string_view iconName) const {
    for (const auto& sprite : m_SpritesAssets) {
        if (sprite->name == iconName) {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace hall
