// Entering a hall: who the viewer is there.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// RequireGroup runs before anything is read or written, and the hall and group ids used afterwards
// come from the access it returns, not from the request.
void HallInit(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    HallAccess access = RequireGroup(ctx, viewer, RequireId(req, "groupId"));
    HallInitResult result;
    result.ancestralHallId = std::to_string(access.hallId);
    result.stId = std::to_string(viewer.userId);
    result.userInfo = UserCard(ctx, viewer.userId, access.groupId);
    // Marked after the card is built, so the card holds what was stored before this entry.
    ctx.store.users.MarkEntered(viewer.userId);
    SendOk(res, ctx, std::move(result));
}

}  // namespace

void RegisterHallRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/v2/ancestral/hall/init", WithViewer(ctx, HallInit));
}

}  // namespace hall::server
