/*
 * Fills a history row from its group record and starts a routine that makes one TabletHistoryShow
 * for each tablet item under ShowGridPar. Presses of its two buttons go to tabletUI with the
 * group's id. The row owns its routine, so destroying the row also stops the making of its
 * persons.
 */
#include "screens/tablets/TableHistoryGrid.h"

#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "engine/ui/Selectable.h"
#include "screens/tablets/TabletUI.h"

namespace hall {

TableHistoryGrid::TableHistoryGrid()
    : tabletHistoryShowPerfab(AssetUtility::GetUIGridFormAsset("TabletHistoryShow")) {}

void TableHistoryGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    // userData of another type leaves the record as it was.
    if (const auto* data = std::any_cast<GroupTabletListRecordsItem>(&userData)) {
        groupTabletListRecords = *data;
    }
    // The listeners are bound once and read the record when pressed, so a later Init with another
    // record needs no new binding.
    if (!m_wired) {
        m_wired = true;
        ShowGridPar = XFinder::FindNode(GetNode(), "ShowGridPar");
        btnWorship = FindChild<engine::Button>("btnWorship");
        btnDel = FindChild<engine::Button>("btnDel");
        RegisterBtnListener(btnWorship, [this] {
            if (tabletUI) {
                tabletUI->OnGroupTabletWorship(groupTabletListRecords.groupTabletId);
            }
        });
        RegisterBtnListener(btnDel, [this] {
            if (tabletUI) {
                tabletUI->OnHisoryGridDel(groupTabletListRecords.groupTabletId, *this);
            }
        });
    }
    // Set on every Init, outside the wiring, because the flag belongs to the record and not to the
    // row.
    if (btnDel) {
        btnDel->GetNode().SetActive(groupTabletListRecords.isDeleted);
    }
    if (ShowGridPar) {
        GameEntry::Routines().Start(
            this, tabletHistoryShowPerfab.Create(
                      groupTabletListRecords.tabletItems, ShowGridPar->Ref(),
                      [](TabletHistoryShow& show, engine::Node& par, const TabletDetatilsTabletsItem& item) {
                          show.Init(par, item);
                      }));
    }
}

void TableHistoryGrid::OnDestroy() {
    // The persons still being made must not outlive the row; at shutdown the runner may be gone.
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(this);
    }
}

}  // namespace hall
