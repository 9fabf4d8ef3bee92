#pragma once

#include "backend/records/GroupTabletRecords.h"
#include "screens/tablets/TabletHistoryShow.h"
#include "ui/ItemTemplate.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace hall {

class TabletUI;

// A group tablet of the history: its persons side by side, a button to worship it again and, where
// the viewer may, one to remove it.
class TableHistoryGrid : public XUIItemBase {
public:
    TableHistoryGrid();

    // userData: the GroupTabletListRecordsItem shown.
    void Init(engine::Node& parent, const std::any& userData) override;
    void OnDestroy() override;

    GroupTabletListRecordsItem groupTabletListRecords;
    TabletUI* tabletUI = nullptr;
    engine::Node* ShowGridPar = nullptr;
    engine::Button* btnWorship = nullptr;
    engine::Button* btnDel = nullptr;
    ItemTemplate<TabletHistoryShow> tabletHistoryShowPerfab;

private:
    bool m_wired = false;
};

}  // namespace hall
