/*
 * Assembles the full view of one group tablet from its members, its standing offerings and the
 * viewer's rights. Callers check access beforehand and pass the result in as `access`.
 */
#include "server/handlers/GroupTabletResultBuilder.h"

#include "server/handlers/Common.h"
#include "server/handlers/TabletRows.h"

namespace hall::server {

bool MayDeleteGroupTablet(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                          std::int64_t groupTabletId) {
    return access.IsMain() || ctx.store.groupTablets.Owner(groupTabletId) == viewer.userId;
}

GroupTabletResult BuildGroupTabletResult(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                                         std::int64_t groupTabletId) {
    GroupTabletResult result;
    result.groupTabletId = std::to_string(groupTabletId);
    for (std::int64_t tabletId : ctx.store.groupTablets.Members(groupTabletId)) {
        // A member whose tablet can't be loaded is left out, and the rest keep their order.
        if (auto row = ctx.store.tablets.Load(tabletId)) {
            result.tabletItems.push_back(ToGroupItem(ctx, *row));
        }
    }
    result.items = StandingGoods(ctx, groupTabletId);
    result.isDeleted = MayDeleteGroupTablet(ctx, viewer, access, groupTabletId);
    // Stricter than the line above: owning the group is not enough to delete wishes.
    result.isDeletedWishes = access.IsMain();
    return result;
}

}  // namespace hall::server
