/*
 * Builds a sender that captures nothing: service and token are looked up at each call, so it can
 * be kept.
 */
#include "state/VisitSender.h"

#include "core/GameEntry.h"
#include "state/UserInfoCompoent.h"

namespace hall {

ApiSender VisitSender() {
    return [](const ApiRequest& request, XWebRequest::TextCallBack callBack) {
        SendApiRequest(GameEntry::XWebRequest(), request, GameEntry::UserInfo().Token, std::move(callBack));
    };
}

}  // namespace hall
