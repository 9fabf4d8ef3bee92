#pragma once

#include <httplib.h>

#include <string>
#include <utility>

#include "backend/records/Envelope.h"
#include "server/ServerContext.h"
#include "server/http/RequestError.h"

namespace hall::server {

inline constexpr const char* kJsonType = "application/json; charset=utf-8";

// Every answer goes out through these two, in the one envelope, with HTTP 200.
// Envelope is BaseTArgs (the usual key order) or SortedTArgs (the few answers written sorted).
template <class T, template <class> class Envelope = BaseTArgs>
void SendOk(httplib::Response& res, const ServerContext& ctx, T result, std::string message = "操作成功") {
    Envelope<T> envelope;
    envelope.success = true;
    envelope.code = kCodeOk;
    envelope.message = std::move(message);
    envelope.result = std::move(result);
    envelope.timestamp = ctx.nowMs();
    res.status = 200;
    res.set_content(ToJson(envelope), kJsonType);
}

inline void SendFailure(httplib::Response& res, const ServerContext& ctx, int code, std::string message,
                        int status = 200) {
    BaseArgs envelope;
    envelope.success = false;
    envelope.code = code;
    envelope.message = std::move(message);
    envelope.timestamp = ctx.nowMs();
    // A null result decodes as the empty payload of whatever the caller expected, so every client
    // reads the message of a failure, whichever record it asked for.
    nlohmann::ordered_json json = Encode(envelope);
    json["result"] = nullptr;
    res.status = status;
    res.set_content(records_detail::DumpText(json), kJsonType);
}

}  // namespace hall::server
