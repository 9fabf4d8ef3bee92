#pragma once

#include <cstdint>

#include "server/ServerContext.h"
#include "server/http/Auth.h"

namespace hall::server {

// Every lookup by an id from outside goes through one of these, so an id of another family's
// record answers "not found" like a missing one.

HallAccess RequireHall(ServerContext& ctx, const Viewer& viewer, std::int64_t hallId);
HallAccess RequireGroup(ServerContext& ctx, const Viewer& viewer, std::int64_t groupId);
HallAccess RequireTablet(ServerContext& ctx, const Viewer& viewer, std::int64_t tabletId);
HallAccess RequireGroupTablet(ServerContext& ctx, const Viewer& viewer, std::int64_t groupTabletId);
HallAccess RequireWish(ServerContext& ctx, const Viewer& viewer, std::int64_t wishId);

// The viewer's own group (the first one joined), for endpoints that name no hall.
HallAccess RequireOwnGroup(ServerContext& ctx, const Viewer& viewer);

}  // namespace hall::server
