// The worship feed of a hall, newest first.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

std::vector<std::string> TabletNames(ServerContext& ctx, std::int64_t groupTabletId) {
    // Names stay in the feed even after a tablet is deleted: the line records what happened.
    auto select = ctx.db.Prepare(
        "SELECT t.name FROM group_tablet_member m JOIN tablet t ON t.id = m.tablet_id "
        "WHERE m.group_tablet_id = ? ORDER BY m.position");
    select.Bind(1, groupTabletId);
    std::vector<std::string> names;
    while (select.Step()) {
        names.push_back(select.Text(0));
    }
    return names;
}

void WorshipMessages(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                     const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    PageRequest page = ReadPage(req, 10);
    std::vector<WorshipMessageRecordsItem> records;
    std::vector<std::int64_t> groupIds;
    std::int64_t total = 0;
    {
        auto count = ctx.db.Prepare("SELECT COUNT(*) FROM worship_message WHERE hall_id = ?");
        count.Bind(1, access.hallId);
        total = count.ScalarInt().value_or(0);
        auto select = ctx.db.Prepare(
            "SELECT w.item_name, u.name, g.owner_user_id, w.group_tablet_id, w.user_id, "
            "EXISTS (SELECT 1 FROM tree_member t WHERE t.user_id = w.user_id AND t.group_id = ?) "
            "FROM worship_message w JOIN app_user u ON u.id = w.user_id "
            "JOIN group_tablet g ON g.id = w.group_tablet_id "
            "WHERE w.hall_id = ? ORDER BY w.id DESC LIMIT ? OFFSET ?");
        select.BindAll(access.groupId, access.hallId, page.size, page.Offset());
        while (select.Step()) {
            WorshipMessageRecordsItem item;
            item.itemName = select.Text(0);
            item.name = select.Text(1);
            item.ownerId = std::to_string(select.Int(2));
            item.groupTabletId = std::to_string(select.Int(3));
            item.userId = std::to_string(select.Int(4));
            item.isMyself = select.Int(4) == viewer.userId;
            item.isClick = select.Int(5) != 0;
            groupIds.push_back(select.Int(3));
            records.push_back(std::move(item));
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].tabletNames = TabletNames(ctx, groupIds[i]);
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

}  // namespace

void RegisterFeedRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/group/tablet/worship/message", WithViewer(ctx, WorshipMessages));
}

}  // namespace hall::server
