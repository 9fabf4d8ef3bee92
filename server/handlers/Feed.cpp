// The worship feed of a hall, newest first.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// The hall check comes first and supplies the group and hall ids for the query, so the page is
// read for a hall the viewer was admitted to.
void WorshipMessages(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                     const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    PageRequest page = ReadPage(req, 10);
    std::vector<WorshipMessageRecordsItem> records;
    for (const FeedLine& line :
         ctx.store.feed.Page(access.groupId, access.hallId, page.size, page.Offset())) {
        WorshipMessageRecordsItem item;
        item.itemName = line.itemName;
        item.name = line.userName;
        item.ownerId = std::to_string(line.ownerId);
        item.groupTabletId = std::to_string(line.groupTabletId);
        item.userId = std::to_string(line.userId);
        // Worked out for each request, since the same line is the viewer's own for one person and
        // not for another.
        item.isMyself = line.userId == viewer.userId;
        item.isClick = line.inTree;
        // Names stay in the feed even after a tablet is deleted: the line records what happened.
        item.tabletNames = ctx.store.groupTablets.TabletNames(line.groupTabletId);
        records.push_back(std::move(item));
    }
    // Counts the lines of the whole hall, not just this page, because `MakePage` derives the
    // number of pages from it: 21 lines at size 10 make 3.
    std::int64_t total = ctx.store.feed.Count(access.hallId);
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

}  // namespace

void RegisterFeedRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/group/tablet/worship/message", WithViewer(ctx, WorshipMessages));
}

}  // namespace hall::server
