// Group tablets: the persons worshipped together, found or made by their ids in order.
#include <set>

#include "server/handlers/Common.h"
#include "server/handlers/GroupTabletResultBuilder.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/handlers/TabletRows.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// Bounds the checks in `Add`, which look up each tablet separately.
constexpr std::size_t kMaxGroupSize = 20;

// Checks the whole list before anything is made, so a refused request leaves no group behind.
void Add(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::vector<std::int64_t> ids = RequireIdList(req, "tabletIds");
    if (ids.size() > kMaxGroupSize) {
        throw BadRequest("一次最多祭拜" + std::to_string(kMaxGroupSize) + "位");
    }
    // A set drops repeats, so ids 4, 5, 4 leave 2 of 3 and the request is refused. The ids
    // themselves stay in the order sent, which the group depends on.
    if (std::set<std::int64_t>(ids.begin(), ids.end()).size() != ids.size()) {
        throw BadRequest("牌位重复");
    }
    for (std::int64_t id : ids) {
        // `RequireTablet` checks the viewer's access, but a tablet from a different hall could
        // still pass it. Such an id is answered as not found, which keeps groups within one hall.
        if (RequireTablet(ctx, viewer, id).hallId != access.hallId) {
            throw NotFound("牌位不存在");
        }
    }
    std::int64_t groupTabletId =
        ctx.store.groupTablets.FindOrMake(access.hallId, viewer.userId, ids, ctx.NowSeconds());
    // Runs after the group is made and before its pictures are read, so moving pictures that are
    // due appear in this very answer.
    FinishDueDynamicJobs(ctx);
    SendOk(res, ctx, BuildGroupTabletResult(ctx, viewer, access, groupTabletId));
}

void GetById(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    // The group's own hall decides access here; the request names no hall.
    HallAccess access = RequireGroupTablet(ctx, viewer, groupTabletId);
    FinishDueDynamicJobs(ctx);
    SendOk(res, ctx, BuildGroupTabletResult(ctx, viewer, access, groupTabletId));
}

void List(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    // 1: the groups the viewer made; 2: the groups others made.
    std::int64_t type = RequireInt(req, "type", 1, 2);
    PageRequest page = ReadPage(req, 5);
    FinishDueDynamicJobs(ctx);
    // The same flag goes to `Count` and `Page`, so total and records describe the same set.
    const bool mine = type == 1;
    std::int64_t total = ctx.store.groupTablets.Count(access.hallId, viewer.userId, mine);
    auto groups = ctx.store.groupTablets.Page(access.hallId, viewer.userId, mine, page.size, page.Offset());
    std::vector<GroupTabletListRecordsItem> records;
    for (auto [groupTabletId, ownerId] : groups) {
        GroupTabletListRecordsItem record;
        for (std::int64_t tabletId : ctx.store.groupTablets.Members(groupTabletId)) {
            if (auto row = ctx.store.tablets.Load(tabletId)) {
                record.tabletItems.push_back(ToDetailsItem(ctx, *row));
            }
        }
        // Counts the tablets actually loaded, so it matches the list sent even if a member could
        // not be read.
        record.amount = static_cast<int32_t>(record.tabletItems.size());
        // The same rule as `MayDeleteGroupTablet`, but the page already brought the owner along,
        // which saves a lookup per group.
        record.isDeleted = access.IsMain() || ownerId == viewer.userId;
        record.groupTabletId = std::to_string(groupTabletId);
        record.ownerId = std::to_string(ownerId);
        records.push_back(std::move(record));
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

void Delete(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    HallAccess access = RequireGroupTablet(ctx, viewer, groupTabletId);
    // Seeing a group is not enough to remove it, so this second check must stay ahead of the
    // delete.
    if (!MayDeleteGroupTablet(ctx, viewer, access, groupTabletId)) {
        throw Forbidden("没有权限删除该组合牌位");
    }
    ctx.store.groupTablets.Delete(groupTabletId);
    SendOk<std::string, SortedTArgs>(res, ctx, "删除成功", "删除成功");
}

}  // namespace

// `WithViewer` supplies the viewer that each handler takes as its last argument. Deleting is a
// PUT, so clients must not send DELETE.
void RegisterGroupTabletRoutes(Router& http, ServerContext& ctx) {
    http.Post("/game/group/tablet/add", WithViewer(ctx, Add));
    http.Get("/game/group/tablet/getById", WithViewer(ctx, GetById));
    http.Get("/game/group/tablet/list", WithViewer(ctx, List));
    http.Put("/game/group/tablet/delete", WithViewer(ctx, Delete));
}

}  // namespace hall::server
