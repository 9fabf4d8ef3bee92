#pragma once

#include <cstdint>

#include "backend/records/Records.h"
#include "server/ServerContext.h"
#include "server/http/Access.h"
#include "server/http/Auth.h"

namespace hall::server {

// The owner of a group tablet and the hall's main user may delete it.
bool MayDeleteGroupTablet(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                          std::int64_t groupTabletId);

// A group tablet with its persons in order and the offerings still standing.
GroupTabletResult BuildGroupTabletResult(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                                         std::int64_t groupTabletId);

}  // namespace hall::server
