/*
 * Turns an id from a request into the access the viewer holds on it, or ends the request by
 * throwing NotFound. The by-id functions share one lookup and differ in record kind and message,
 * while RequireOwnGroup starts from the viewer alone. Handlers call them before touching a record
 * and take the group id or IsMain() from the result.
 */
#include "server/http/Access.h"

#include "server/http/RequestError.h"

namespace hall::server {

namespace {

// The kind must match where the id came from, since the same number can name both a hall and a
// wish.
HallAccess Require(ServerContext& ctx, const Viewer& viewer, RecordKind kind, std::int64_t id,
                   const char* missing) {
    auto access = ctx.store.access.Find(kind, viewer.userId, id);
    if (!access) {
        throw NotFound(missing);
    }
    return *access;
}

}  // namespace

HallAccess RequireHall(ServerContext& ctx, const Viewer& viewer, std::int64_t hallId) {
    return Require(ctx, viewer, RecordKind::Hall, hallId, "祠堂不存在");
}

HallAccess RequireGroup(ServerContext& ctx, const Viewer& viewer, std::int64_t groupId) {
    return Require(ctx, viewer, RecordKind::Group, groupId, "家族不存在");
}

HallAccess RequireTablet(ServerContext& ctx, const Viewer& viewer, std::int64_t tabletId) {
    return Require(ctx, viewer, RecordKind::Tablet, tabletId, "牌位不存在");
}

HallAccess RequireGroupTablet(ServerContext& ctx, const Viewer& viewer, std::int64_t groupTabletId) {
    return Require(ctx, viewer, RecordKind::GroupTablet, groupTabletId, "组合牌位不存在");
}

HallAccess RequireWish(ServerContext& ctx, const Viewer& viewer, std::int64_t wishId) {
    return Require(ctx, viewer, RecordKind::Wish, wishId, "寄语不存在");
}

HallAccess RequireOwnGroup(ServerContext& ctx, const Viewer& viewer) {
    auto access = ctx.store.access.OwnGroup(viewer.userId);
    if (!access) {
        throw NotFound("您还没有加入家族");
    }
    return *access;
}

}  // namespace hall::server
