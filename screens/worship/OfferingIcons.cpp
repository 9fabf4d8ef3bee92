/*
 * Looks icons up by name in the visit state's two sprite sets. The set is fetched anew on each
 * lookup, so an icon becomes available once its set is loaded.
 */
#include "screens/worship/OfferingIcons.h"

#include "core/GameEntry.h"
#include "state/SpritesAsset.h"
#include "state/UserInfoCompoent.h"

namespace hall {
namespace {

// Grids built outside a running application (row templates in tests) have no icons.
const std::shared_ptr<SpritesAsset>* Sets(bool big) {
    if (!GameEntry::IsFilled()) {
        return nullptr;
    }
    UserInfoCompoent& user = GameEntry::UserInfo();
    return big ? &user.m_SpritesBigAsset : &user.m_SpritesAsset;
}

std::shared_ptr<const engine::Sprite> Icon(bool big, std::string_view name) {
    const auto* set = Sets(big);
    // A null set means no application is running, a null *set that nothing is loaded yet.
    return set && *set ? (*set)->GetIcon(name) : nullptr;
}

}  // namespace

std::shared_ptr<const engine::Sprite> OfferingIcons::Small(std::string_view name) {
    return Icon(false, name);
}

std::shared_ptr<const engine::Sprite> OfferingIcons::Big(std::string_view name) {
    return Icon(true, name);
}

}  // namespace hall
