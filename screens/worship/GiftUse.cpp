/*
 * Looks the gift up once and lets the typeId of that answer decide both whether a purchase is sent
 * and whether the grid goes.
 */
#include "screens/worship/GiftUse.h"

#include "screens/worship/GoodsGrid.h"
#include "screens/worship/OfferingBuyer.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void UseGift(UserInfoCompoent& user, const DRItem& row, GoodsGrid* grid, OfferingBuyer& buyer) {
    const GiftListData taken = user.FindItemByID(row.Id);
    // 0 both sends and removes the grid; 1 sends and keeps it.
    if (taken.typeId == 1 || taken.typeId == 0) {
        buyer.OnBtnBuy(row, 1, api::BuyType::Gift, 1, {});
    }
    if (!grid) {
        return;
    }
    if (taken.typeId == 0) {
        grid->DesThis();
    }
    grid->RefreshShow(taken.num);
}

}  // namespace hall
