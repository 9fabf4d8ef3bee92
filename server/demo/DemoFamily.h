#pragma once

#include <array>
#include <cstdint>

namespace hall::server {

// The demo family's users. Their tokens are demo settings for development runs and tests (the
// desktop host and `hall-server --print-demo-tokens` read them from here), not secrets.
struct DemoUser {
    const char* role;
    const char* name;
    const char* token;
    std::int64_t userId;
    int userType;
};

inline constexpr std::int64_t kDemoGroupId = 1;
inline constexpr std::int64_t kDemoHallId = 1;
inline constexpr const char* kDemoSurname = "陈";

inline constexpr std::array<DemoUser, 3> kDemoUsers = {{
    {"main", "陈志远", "demo-main-4f1c9a", 1, 1},
    {"member", "陈雅琴", "demo-member-8b2e57", 2, 2},
    {"creator", "陈建国", "demo-creator-3d7f60", 3, 3},
}};

}  // namespace hall::server
