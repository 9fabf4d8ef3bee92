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

constexpr std::size_t kMaxGroupSize = 20;

std::int64_t FindOrMakeGroup(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                             const std::vector<std::int64_t>& tabletIds) {
    std::string key;
    for (std::int64_t id : tabletIds) {
        key += (key.empty() ? "" : ",") + std::to_string(id);
    }
    return ctx.db.Transact([&] {
        auto find = ctx.db.Prepare(
            "SELECT id FROM group_tablet WHERE hall_id = ? AND tablet_key = ? AND deleted = 0 ORDER BY id "
            "LIMIT 1");
        find.BindAll(access.hallId, key);
        if (auto existing = find.ScalarInt()) {
            return *existing;
        }
        std::int64_t groupId = ctx.db
                                   .PrepareInsert(
                                       "INSERT INTO group_tablet (hall_id, owner_user_id, tablet_key, "
                                       "created_at) VALUES (?, ?, ?, ?)")
                                   .BindAll(access.hallId, viewer.userId, key, ctx.NowSeconds())
                                   .RunInsert();
        for (std::size_t i = 0; i < tabletIds.size(); ++i) {
            ctx.db
                .Prepare(
                    "INSERT INTO group_tablet_member (group_tablet_id, tablet_id, position) VALUES (?, ?, ?)")
                .BindAll(groupId, tabletIds[i], static_cast<std::int64_t>(i))
                .Run();
        }
        return groupId;
    });
}

void Add(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::vector<std::int64_t> ids = RequireIdList(req, "tabletIds");
    if (ids.size() > kMaxGroupSize) {
        throw BadRequest("一次最多祭拜" + std::to_string(kMaxGroupSize) + "位");
    }
    if (std::set<std::int64_t>(ids.begin(), ids.end()).size() != ids.size()) {
        throw BadRequest("牌位重复");
    }
    for (std::int64_t id : ids) {
        if (RequireTablet(ctx, viewer, id).hallId != access.hallId) {
            throw NotFound("牌位不存在");
        }
    }
    std::int64_t groupTabletId = FindOrMakeGroup(ctx, viewer, access, ids);
    FinishDueDynamicJobs(ctx);
    SendOk(res, ctx, BuildGroupTabletResult(ctx, viewer, access, groupTabletId));
}

void GetById(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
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
    const char* ownerTest = type == 1 ? "owner_user_id = ?" : "owner_user_id <> ?";
    std::vector<std::pair<std::int64_t, std::int64_t>> groups;
    std::int64_t total = 0;
    {
        auto count = ctx.db.Prepare(std::string("SELECT COUNT(*) FROM group_tablet WHERE hall_id = ? AND "
                                                "deleted = 0 AND ") +
                                    ownerTest);
        count.BindAll(access.hallId, viewer.userId);
        total = count.ScalarInt().value_or(0);
        auto select =
            ctx.db.Prepare(std::string("SELECT id, owner_user_id FROM group_tablet WHERE hall_id = ? "
                                       "AND deleted = 0 AND ") +
                           ownerTest + " ORDER BY id DESC LIMIT ? OFFSET ?");
        select.BindAll(access.hallId, viewer.userId, page.size, page.Offset());
        while (select.Step()) {
            groups.emplace_back(select.Int(0), select.Int(1));
        }
    }
    std::vector<GroupTabletListRecordsItem> records;
    for (auto [groupTabletId, ownerId] : groups) {
        GroupTabletListRecordsItem record;
        for (std::int64_t tabletId : GroupTabletMembers(ctx, groupTabletId)) {
            if (auto row = LoadTablet(ctx, tabletId)) {
                record.tabletItems.push_back(ToDetailsItem(ctx, *row));
            }
        }
        record.amount = static_cast<int32_t>(record.tabletItems.size());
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
    if (!MayDeleteGroupTablet(ctx, viewer, access, groupTabletId)) {
        throw Forbidden("没有权限删除该组合牌位");
    }
    {
        auto lock = ctx.db.Lock();
        ctx.db.Prepare("UPDATE group_tablet SET deleted = 1 WHERE id = ?").BindAll(groupTabletId).Run();
    }
    SendOk<std::string, SortedTArgs>(res, ctx, "删除成功", "删除成功");
}

}  // namespace

void RegisterGroupTabletRoutes(Router& http, ServerContext& ctx) {
    http.Post("/game/group/tablet/add", WithViewer(ctx, Add));
    http.Get("/game/group/tablet/getById", WithViewer(ctx, GetById));
    http.Get("/game/group/tablet/list", WithViewer(ctx, List));
    http.Put("/game/group/tablet/delete", WithViewer(ctx, Delete));
}

}  // namespace hall::server
