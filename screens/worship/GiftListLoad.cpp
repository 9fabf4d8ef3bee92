/*
 * Sends a request whose success handler refills the gift buckets in the shared user state and then
 * notifies the caller, so the buckets change only once an answer has arrived.
 */
#include "screens/worship/GiftListLoad.h"

#include "backend/OfferingApi.h"
#include "backend/RequestRecord.h"
#include "core/GameEntry.h"
#include "screens/worship/OfferingCatalog.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"

namespace hall {

void LoadGiftList(CallBack<> onLoaded) {
    RequestRecord<std::vector<GiftListResultItem>>(VisitSender(), api::GiftList(), {},
                                                   [onLoaded](const std::vector<GiftListResultItem>& result) {
                                                       UserInfoCompoent& user = GameEntry::UserInfo();
                                                       // DistributeGiftList appends, so without this a
                                                       // second load would list the same gifts twice.
                                                       user.ClearZPItems();
                                                       DistributeGiftList(user.ZPitems, result);
                                                       Invoke(onLoaded);
                                                   });
}

}  // namespace hall
