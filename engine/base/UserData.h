#pragma once

#include <any>

namespace engine {

// Requesters pass themselves as the user data of a load or request; events carry it back.
inline std::any UserDataOf(const void* requester) {
    return std::any(requester);
}
inline bool IsUserData(const std::any& userData, const void* requester) {
    const auto* sender = std::any_cast<const void*>(&userData);
    return sender != nullptr && *sender == requester;
}

}  // namespace engine
