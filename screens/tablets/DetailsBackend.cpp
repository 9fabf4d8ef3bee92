/*
 * Bundles the request sender and the picture download into one object, so its users need not reach
 * for global state themselves.
 */
#include "screens/tablets/DetailsBackend.h"

#include "state/VisitSender.h"
#include "ui/XUIForm.h"

namespace hall {

DetailsBackend DetailsBackend::FromGameEntry() {
    DetailsBackend backend;
    backend.send = VisitSender();
    backend.getPic = [](const std::string& url, CallBack<bool, std::shared_ptr<engine::Texture>> callBack) {
        XUIForm::DownLoadImg(url, std::move(callBack));
    };
    return backend;
}

}  // namespace hall
