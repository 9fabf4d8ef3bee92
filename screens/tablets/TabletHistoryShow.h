#pragma once

#include "backend/records/TabletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace hall {

// One person of a group tablet in the history: the name written top to bottom.
class TabletHistoryShow : public XUIItemBase {
public:
    // userData: the TabletDetatilsTabletsItem shown.
    void Init(engine::Node& parent, const std::any& userData) override;

    TabletDetatilsTabletsItem tabletItemsItem;
    engine::Text* xtShow = nullptr;
};

}  // namespace hall
