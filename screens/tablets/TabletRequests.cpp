/*
 * Sends a panel's request and sorts the answer into failure, too late, empty or usable, so that a
 * screen's callbacks run only while the screen lives.
 */
#include "screens/tablets/TabletRequests.h"

#include "backend/ApiSend.h"
#include "bridge/NativateCall.h"
#include "core/GameEntry.h"
#include "state/UserInfoCompoent.h"

namespace hall {

void SendTabletRequest(const ApiRequest& request, std::weak_ptr<bool> alive,
                       std::function<void(const std::string&)> onText, std::function<void()> onFailure) {
    SendApiRequest(GameEntry::XWebRequest(), request, GameEntry::UserInfo().Token,
                   [alive = std::move(alive), onText = std::move(onText), onFailure = std::move(onFailure)](
                       bool isSuccess, const std::string& text) {
                       // The toast comes before the alive test, so a failure is told even when the
                       // screen has gone; it uses nothing of the screen.
                       if (!isSuccess) {
                           ToastText(text);
                       }
                       if (alive.expired()) {
                           return;
                       }
                       if (!isSuccess || text.empty()) {
                           if (onFailure) {
                               onFailure();
                           }
                           return;
                       }
                       // Called without a test, unlike onFailure: the caller must pass a function
                       // here.
                       onText(text);
                   });
}

void ToastText(const std::string& text) {
    GameEntry::NativateCall().CallTocast(text);
}

}  // namespace hall
