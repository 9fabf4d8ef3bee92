#include "server/handlers/GroupTabletResultBuilder.h"

#include "server/handlers/Common.h"
#include "server/handlers/TabletRows.h"

namespace hall::server {

bool MayDeleteGroupTablet(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                          std::int64_t groupTabletId) {
    if (access.IsMain()) {
        return true;
    }
    auto select = ctx.db.Prepare("SELECT owner_user_id FROM group_tablet WHERE id = ?");
    select.Bind(1, groupTabletId);
    return select.Step() && select.Int(0) == viewer.userId;
}

GroupTabletResult BuildGroupTabletResult(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                                         std::int64_t groupTabletId) {
    GroupTabletResult result;
    result.groupTabletId = std::to_string(groupTabletId);
    for (std::int64_t tabletId : GroupTabletMembers(ctx, groupTabletId)) {
        if (auto row = LoadTablet(ctx, tabletId)) {
            result.tabletItems.push_back(ToGroupItem(ctx, *row));
        }
    }
    result.items = StandingGoods(ctx, groupTabletId);
    result.isDeleted = MayDeleteGroupTablet(ctx, viewer, access, groupTabletId);
    result.isDeletedWishes = access.IsMain();
    return result;
}

}  // namespace hall::server
