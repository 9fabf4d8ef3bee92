/*
 * Decides what happens to an answer once it arrives: dropped, reported as a transport failure, or
 * passed on as text. The decision rests on an AnswerTo that travels inside the callback.
 */
#include "backend/RequestRecord.h"

#include "bridge/ToastText.h"

namespace hall {

AnswerTo AnswerTo::While(std::weak_ptr<bool> alive) {
    // Holding only a weak reference keeps the token from living on because a request is still
    // open.
    return While([alive = std::move(alive)] { return !alive.expired(); });
}

AnswerTo AnswerTo::While(std::function<bool()> wanted) {
    AnswerTo answerTo;
    answerTo.wanted = std::move(wanted);
    return answerTo;
}

AnswerTo AnswerTo::Quietly() && {
    toastTransportFailure = false;
    return std::move(*this);
}

AnswerTo AnswerTo::OrElse(CallBack<> onFailure) && {
    onNoRecord = std::move(onFailure);
    return std::move(*this);
}

void RequestText(const ApiSender& send, const ApiRequest& request, AnswerTo answerTo,
                 std::function<void(const std::string&)> onText) {
    if (!send) {
        return;  // a row not bound to a backend (yet) asks nothing
    }
    send(request, [answerTo = std::move(answerTo), onText = std::move(onText)](bool isSuccess,
                                                                               const std::string& text) {
        // Asked before the success test, so an unwanted failure neither toasts nor runs
        // onNoRecord. An empty wanted hears every answer.
        if (answerTo.wanted && !answerTo.wanted()) {
            return;
        }
        if (!isSuccess) {
            if (answerTo.toastTransportFailure) {
                ToastText(text);
            }
            Invoke(answerTo.onNoRecord);
            return;
        }
        // onText must hold a target, because an empty std::function throws when called.
        onText(text);
    });
}

}  // namespace hall
