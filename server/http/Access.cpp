#include "server/http/Access.h"

#include <string>

#include "server/http/RequestError.h"

namespace hall::server {

namespace {

HallAccess Resolve(ServerContext& ctx, const Viewer& viewer, const char* hallOfRecordSql, std::int64_t id,
                   const char* missing) {
    std::string sql = std::string(
                          "SELECT h.id, h.group_id, m.user_type FROM hall h "
                          "JOIN group_member m ON m.group_id = h.group_id AND m.user_id = ? "
                          "WHERE h.id = (") +
                      hallOfRecordSql + ")";
    auto select = ctx.db.Prepare(sql);
    select.BindAll(viewer.userId, id);
    if (!select.Step()) {
        throw NotFound(missing);
    }
    return {select.Int(0), select.Int(1), static_cast<int>(select.Int(2))};
}

}  // namespace

HallAccess RequireHall(ServerContext& ctx, const Viewer& viewer, std::int64_t hallId) {
    return Resolve(ctx, viewer, "SELECT ?", hallId, "祠堂不存在");
}

HallAccess RequireGroup(ServerContext& ctx, const Viewer& viewer, std::int64_t groupId) {
    return Resolve(ctx, viewer, "SELECT id FROM hall WHERE group_id = ?", groupId, "家族不存在");
}

HallAccess RequireTablet(ServerContext& ctx, const Viewer& viewer, std::int64_t tabletId) {
    return Resolve(ctx, viewer, "SELECT hall_id FROM tablet WHERE id = ? AND deleted = 0", tabletId,
                   "牌位不存在");
}

HallAccess RequireGroupTablet(ServerContext& ctx, const Viewer& viewer, std::int64_t groupTabletId) {
    return Resolve(ctx, viewer, "SELECT hall_id FROM group_tablet WHERE id = ? AND deleted = 0",
                   groupTabletId, "组合牌位不存在");
}

HallAccess RequireWish(ServerContext& ctx, const Viewer& viewer, std::int64_t wishId) {
    return Resolve(ctx, viewer,
                   "SELECT g.hall_id FROM wish w JOIN group_tablet g ON g.id = w.group_tablet_id "
                   "WHERE w.id = ? AND w.deleted = 0",
                   wishId, "寄语不存在");
}

HallAccess RequireOwnGroup(ServerContext& ctx, const Viewer& viewer) {
    return Resolve(ctx, viewer,
                   "SELECT h2.id FROM group_member m2 JOIN hall h2 ON h2.group_id = m2.group_id "
                   "WHERE m2.user_id = ? ORDER BY m2.group_id LIMIT 1",
                   viewer.userId, "您还没有加入家族");
}

}  // namespace hall::server
