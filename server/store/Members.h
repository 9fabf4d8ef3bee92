#pragma once

#include <cstdint>
#include <string>

namespace hall::server {

inline constexpr int kUserMain = 1;
inline constexpr int kUserMember = 2;
inline constexpr int kUserCreator = 3;

// The user a request acts as: the owner of its token.
struct Viewer {
    std::int64_t userId = 0;
    std::string name;
};

// Where a record belongs and what the viewer is there.
struct HallAccess {
    std::int64_t hallId = 0;
    std::int64_t groupId = 0;
    int userType = 0;

    bool IsMain() const { return userType == kUserMain; }
};

}  // namespace hall::server
