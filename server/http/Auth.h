#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/db/Database.h"
#include "server/store/AccessStore.h"

namespace hall::server {

inline constexpr const char* kTokenHeader = "X-Access-Token";

// Tokens are kept only as SHA-256 digests, so the database never holds one in the clear.
std::string TokenDigest(std::string_view token);
void StoreToken(Database& db, std::string_view token, std::int64_t userId);
std::optional<Viewer> FindViewer(AccessStore& access, const httplib::Request& req);

}  // namespace hall::server
