#include "screens/worship/GiftListLoad.h"

#include "backend/ApiSend.h"
#include "backend/DealBaseArgsJson.h"
#include "backend/OfferingApi.h"
#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "screens/worship/OfferingCatalog.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void LoadGiftList(CallBack<> onLoaded) {
    SendApiRequest(GameEntry::XWebRequest(), api::GiftList(), GameEntry::UserInfo().Token,
                   [onLoaded](bool isSuccess, const std::string& text) {
                       if (!isSuccess) {
                           GameEntry::NativateCall().CallTocast(text);
                           return;
                       }
                       DealBaseArgsJson<std::vector<GiftListResultItem>>(
                           text, CallBack<std::vector<GiftListResultItem>>(
                                     [onLoaded](std::vector<GiftListResultItem> result) {
                                         UserInfoCompoent& user = GameEntry::UserInfo();
                                         user.ClearZPItems();
                                         DistributeGiftList(user.ZPitems, result);
                                         Invoke(onLoaded);
                                     }));
                   });
}

}  // namespace hall
