#include "screens/worship/OfferingIcons.h"

#include "core/AssetUtility.h"
#include "engine/resource/AssetDatabase.h"
#include "ui/SpritesAsset.h"

namespace hall {
namespace {

struct Sets {
    std::shared_ptr<SpritesAsset> small;
    std::shared_ptr<SpritesAsset> big;
    bool loading = false;
};

Sets& Loaded() {
    static Sets sets;
    return sets;
}

}  // namespace

void OfferingIcons::Load(engine::AssetDatabase& assets) {
    Sets& sets = Loaded();
    if (sets.small || sets.big || sets.loading) {
        return;
    }
    sets.loading = true;
    assets.LoadAsset(AssetUtility::GetAssets("IconAssets"), {[](const std::shared_ptr<engine::Asset>& a) {
                                                                 Loaded().small = SpritesAsset::FromAsset(a);
                                                             },
                                                             [](const std::string&, const std::string&) {}});
    assets.LoadAsset(
        AssetUtility::GetAssets("IconBigAssets"),
        {[](const std::shared_ptr<engine::Asset>& a) { Loaded().big = SpritesAsset::FromAsset(a); },
         [](const std::string&, const std::string&) {}});
}

void OfferingIcons::Set(std::shared_ptr<SpritesAsset> small, std::shared_ptr<SpritesAsset> big) {
    Loaded() = {std::move(small), std::move(big), false};
}

std::shared_ptr<const engine::Sprite> OfferingIcons::Small(std::string_view name) {
    return Loaded().small ? Loaded().small->GetIcon(name) : nullptr;
}

std::shared_ptr<const engine::Sprite> OfferingIcons::Big(std::string_view name) {
    return Loaded().big ? Loaded().big->GetIcon(name) : nullptr;
}

}  // namespace hall
