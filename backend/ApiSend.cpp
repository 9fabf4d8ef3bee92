/*
 * Maps a built request onto the matching call of the web-request service, handing the callback
 * over to it.
 */
#include "backend/ApiSend.h"

namespace hall {

void SendApiRequest(XWebRequest* web, const ApiRequest& request, const std::string& token,
                    XWebRequest::TextCallBack callBack) {
    if (!web) {
        Invoke(callBack, false, std::string("no web request service"));
        return;
    }
    switch (request.method) {
        case HttpMethod::Get:
            web->DoGet(request.url, token, std::move(callBack));
            break;
        case HttpMethod::Post:
            // The test is whether a body is present, not whether it has text: an empty string
            // still takes the overload with a body. GET and PUT do not look at the body.
            if (request.body) {
                web->DoPost(request.url, token, *request.body, std::move(callBack));
            } else {
                web->DoPost(request.url, token, std::move(callBack));
            }
            break;
        case HttpMethod::Put:
            web->DoPut(request.url, token, std::move(callBack));
            break;
    }
}

}  // namespace hall
