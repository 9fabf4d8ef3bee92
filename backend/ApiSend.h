#pragma once

#include <functional>
#include <string>

#include "backend/ApiRequest.h"
#include "backend/XWebRequest.h"

namespace hall {

// Sends one catalogue request and calls back (isSuccess, text): the seam between a screen and the
// backend, which tests fill with their own.
using ApiSender = std::function<void(const ApiRequest&, XWebRequest::TextCallBack)>;

// Sends a catalogue request with the token through the verb it names. Without a web-request service
// (a program or test that wired none) the callback hears a failure at once instead of nothing.
void SendApiRequest(XWebRequest* web, const ApiRequest& request, const std::string& token,
                    XWebRequest::TextCallBack callBack);

}  // namespace hall
