#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "backend/records/Envelope.h"
#include "backend/records/JsonMapping.h"
#include "bridge/ToastText.h"
#include "core/CallBack.h"

namespace hall {

// How an answer whose envelope reports success false is handled besides not calling back success.
// The plain form shows the envelope's message as a host toast.
// Screens that react to a failure themselves (the form base): no toast, only callBackFail.
struct SilentFailure {
    CallBack<> callBackFail;
};
// The toast, then callBackFailure (the main procedure's fallback screen, a form's button made
// pressable again); an answer that does not decode runs callBackFailure alone.
struct ToastThenFailure {
    CallBack<> callBackFailure;
};

namespace deal_detail {

void ReportUndecodable();

// Nothing happens for an empty text or one that is not a BaseTArgs<T>; otherwise the envelope.
template <class T>
std::optional<BaseTArgs<T>> DecodeEnvelope(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    auto root = DealJson<BaseTArgs<T>>(text);
    if (!root) {
        ReportUndecodable();
    }
    return root;
}

}  // namespace deal_detail

template <class T>
void DealBaseArgsJson(std::string_view text, const CallBack<T>& callBackSuccess,
                      const SilentFailure& failure) {
    auto root = deal_detail::DecodeEnvelope<T>(text);
    if (!root) {
        return;
    }
    if (!root->success) {
        Invoke(failure.callBackFail);
        return;
    }
    Invoke(callBackSuccess, std::move(root->result));
}

template <class T>
void DealBaseArgsJson(std::string_view text, const CallBack<T>& callBackSuccess,
                      const ToastThenFailure& failure) {
    auto root = deal_detail::DecodeEnvelope<T>(text);
    if (!root) {
        // An answer that is no envelope (a proxy's page, say) is a failure too: the fallback must
        // run, or the user is left with no screen.
        Invoke(failure.callBackFailure);
        return;
    }
    if (!root->success) {
        ToastText(root->message);
        Invoke(failure.callBackFailure);
        return;
    }
    Invoke(callBackSuccess, std::move(root->result));
}

// Decodes a successful request's text as an envelope of T: success calls callBackSuccess with the
// result; success false shows the message as a toast.
template <class T>
void DealBaseArgsJson(std::string_view text, const CallBack<T>& callBackSuccess) {
    DealBaseArgsJson<T>(text, callBackSuccess, ToastThenFailure{});
}

}  // namespace hall
