#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/ApiRequest.h"
#include "backend/records/JsonMapping.h"

namespace hall {

// Sends a catalogue request with the visit's token. A transport failure is toasted with its error
// text; an answer that arrives after the screen went away (alive expired) is dropped; an empty
// one changes nothing but onFailure; any other answer goes to onText. onFailure (may be empty)
// runs, while the screen lives, after a transport failure or an empty answer.
void SendTabletRequest(const ApiRequest& request, std::weak_ptr<bool> alive,
                       std::function<void(const std::string&)> onText, std::function<void()> onFailure = {});

// Toasts a text through the host.
void ToastText(const std::string& text);

// Decodes an answer as the envelope record Root: success hands over the whole record, success
// false toasts its message. An answer of another shape changes nothing.
template <class Root, class OnSuccess>
void DealRootJson(const std::string& text, OnSuccess onSuccess) {
    auto root = DealJson<Root>(text);
    if (!root) {
        return;
    }
    if (!root->success) {
        ToastText(root->message);
        return;
    }
    onSuccess(std::move(*root));
}

}  // namespace hall
