#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "backend/ApiSend.h"
#include "backend/DealBaseArgsJson.h"
#include "core/CallBack.h"

namespace hall {

// Who waits for a request's answer, and how its failures show. `AnswerTo{}` is a request of the
// visit itself: every answer is heard.
struct AnswerTo {
    // Asked as the answer arrives: once it says no (the screen went, or moved on to another page or
    // tab) the answer is dropped unheard, its failures too.
    std::function<bool()> wanted;
    // A transport failure toasts its error text; a few quiet requests (a claim, a popup's card) show
    // nothing.
    bool toastTransportFailure = true;
    // Runs when no record comes: after a transport failure, and for a decoded request also after an
    // empty answer, one that is no envelope, or a refusal (after its toast).
    CallBack<> onNoRecord;

    // Wanted while the screen's liveness token lives.
    static AnswerTo While(std::weak_ptr<bool> alive);
    static AnswerTo While(std::function<bool()> wanted);
    AnswerTo Quietly() &&;
    AnswerTo OrElse(CallBack<> onNoRecord) &&;
};

// Sends a catalogue request and hands every answer that arrived (empty ones too) to onText.
void RequestText(const ApiSender& send, const ApiRequest& request, AnswerTo answerTo,
                 std::function<void(const std::string&)> onText);

// Sends a catalogue request whose answer is an envelope of T: a refusal toasts its message, success
// hands the result to onRecord.
template <class T>
void RequestRecord(const ApiSender& send, const ApiRequest& request, AnswerTo answerTo,
                   CallBack<T> onRecord) {
    CallBack<> onNoRecord = answerTo.onNoRecord;
    RequestText(
        send, request, std::move(answerTo),
        [onRecord = std::move(onRecord), onNoRecord = std::move(onNoRecord)](const std::string& text) {
            DealBaseArgsJson<T>(text, onRecord, ToastThenFailure{onNoRecord});
        });
}

}  // namespace hall
