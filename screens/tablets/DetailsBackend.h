#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/ApiSend.h"
#include "core/CallBack.h"

namespace engine {
class Texture;
}

namespace hall {

// How the tablet details screen, its cards and its tiles reach the backend: requests with the
// visit's token, and picture downloads without it.
struct DetailsBackend {
    ApiSender send;
    std::function<void(const std::string&, CallBack<bool, std::shared_ptr<engine::Texture>>)> getPic;

    // Through the registry's XWebRequest and the visit's token.
    static DetailsBackend FromGameEntry();
};

}  // namespace hall
