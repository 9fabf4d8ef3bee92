/*
 * Keeps a copy of the person's record and writes the name into the text child, which is looked up
 * on the first Init and reused by later ones.
 */
#include "screens/tablets/TabletHistoryShow.h"

#include "core/VerticalName.h"
#include "engine/ui/Text.h"

namespace hall {

void TabletHistoryShow::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<TabletDetatilsTabletsItem>(&userData)) {
        tabletItemsItem = *data;
    }
    if (!xtShow) {
        xtShow = FindChild<engine::Text>("xtShow");
    }
    if (xtShow) {
        xtShow->SetText(VerticalName(tabletItemsItem.name));
    }
}

}  // namespace hall
