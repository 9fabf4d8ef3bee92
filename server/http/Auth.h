#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/db/Database.h"

namespace hall::server {

// The user a request acts as: the owner of its token.
struct Viewer {
    std::int64_t userId = 0;
    std::string name;
};

inline constexpr const char* kTokenHeader = "X-Access-Token";

// Tokens are kept only as SHA-256 digests, so the database never holds one in the clear.
std::string TokenDigest(std::string_view token);
void StoreToken(Database& db, std::string_view token, std::int64_t userId);
std::optional<Viewer> FindViewer(Database& db, const httplib::Request& req);

}  // namespace hall::server
