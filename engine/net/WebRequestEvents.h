/*
 * Carries the outcome of a queued web request to event listeners in pooled objects, one type for
 * an answer and one for a failure. Create acquires an object and moves the request's details into
 * it, and the service passes the result straight to the event bus. Clear undoes what Create filled
 * in, so the two must cover the same fields.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/GameEventArgs.h"

namespace engine {

// A pooled web request finished with an answer; UserData is what the requester passed in.
class WebRequestSuccessEventArgs : public PooledEventArgs<WebRequestSuccessEventArgs> {
public:
    static WebRequestSuccessEventArgs* Create(int32_t serialId, std::string uri, std::vector<uint8_t> bytes,
                                              std::any userData) {
        auto* args = Acquire();
        args->SerialId = serialId;
        args->WebRequestUri = std::move(uri);
        args->Bytes = std::move(bytes);
        args->UserData = std::move(userData);
        return args;
    }
    // A field left out here could show a listener the data of an earlier request once the object
    // is reused.
    void Clear() override {
        SerialId = 0;
        WebRequestUri.clear();
        Bytes.clear();
        // Destroys the held value, and with it any shared ownership the requester's data carried.
        UserData.reset();
    }
    const std::vector<uint8_t>& GetWebResponseBytes() const { return Bytes; }

    int32_t SerialId = 0;
    std::string WebRequestUri;
    std::vector<uint8_t> Bytes;
    std::any UserData;
};

// A pooled web request failed in the transport or with an HTTP error status.
class WebRequestFailureEventArgs : public PooledEventArgs<WebRequestFailureEventArgs> {
public:
    static WebRequestFailureEventArgs* Create(int32_t serialId, std::string uri, std::string errorMessage,
                                              std::any userData) {
        auto* args = Acquire();
        args->SerialId = serialId;
        args->WebRequestUri = std::move(uri);
        args->ErrorMessage = std::move(errorMessage);
        args->UserData = std::move(userData);
        return args;
    }
    void Clear() override {
        SerialId = 0;
        WebRequestUri.clear();
        ErrorMessage.clear();
        UserData.reset();
    }

    // The id AddWebRequest returned; the service counts from 1, so 0 stands for no request.
    int32_t SerialId = 0;
    std::string WebRequestUri;
    std::string ErrorMessage;
    std::any UserData;
};

}  // namespace engine
