#include "screens/tablets/DetailsBackend.h"

#include "backend/ApiSend.h"
#include "core/GameEntry.h"
#include "state/UserInfoCompoent.h"
#include "ui/XUIForm.h"

namespace hall {

DetailsBackend DetailsBackend::FromGameEntry() {
    DetailsBackend backend;
    backend.send = [](const ApiRequest& request, CallBack<bool, std::string> callBack) {
        SendApiRequest(GameEntry::XWebRequest(), request, GameEntry::UserInfo().Token, std::move(callBack));
    };
    backend.getPic = [](const std::string& url, CallBack<bool, std::shared_ptr<engine::Texture>> callBack) {
        XUIForm::DownLoadImg(url, std::move(callBack));
    };
    return backend;
}

}  // namespace hall
