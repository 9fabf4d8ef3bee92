// The family tree: relations, members per relation, sons, new members and a member's card.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/handlers/Relations.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// Shared by MemberList and SonList, which differ in how they arrive at the group and the key.
// Nothing here checks access, so the caller must have obtained groupId from one of the Require
// functions first.
std::vector<SonItem> MembersWithRelation(ServerContext& ctx, std::int64_t groupId, const std::string& key) {
    std::vector<SonItem> members;
    for (const TreeMemberRow& row : ctx.store.tree.WithRelation(groupId, key)) {
        SonItem item;
        item.id = std::to_string(row.id);
        item.name = row.name;
        item.picture = row.picture ? ctx.PictureUrl(*row.picture) : "";
        // Ids leave as text, and a fatherId of 0 means no father is recorded: it becomes an empty
        // string, where a plain conversion would send "0" as if it were an id.
        item.fatherId = row.fatherId ? std::to_string(row.fatherId) : "";
        item.fatherName = row.fatherName;
        members.push_back(std::move(item));
    }
    return members;
}

void Relations(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer&) {
    SendOk(res, ctx, RelationList());
}

void MemberList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    std::string key = RequireText(req, "relationKey");
    // The request names no hall, so the group comes from the viewer alone; a viewer without one
    // ends here with NotFound.
    HallAccess access = RequireOwnGroup(ctx, viewer);
    SendOk<std::vector<MemberListItem>, SortedTArgs>(res, ctx, MembersWithRelation(ctx, access.groupId, key));
}

void SonList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    // Here the group is that of the named hall, so a viewer can list a group other than the one
    // MemberList would pick.
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    // Without a relationKey the list falls back to sons.
    std::string key = OptionalText(req, "relationKey", "son");
    SendOk(res, ctx, MembersWithRelation(ctx, access.groupId, key));
}

// The checks run from the body's shape to the hall, then to the name and relation. Nothing is
// written until all have passed, and complaints about the name or relation reach only a viewer who
// has access to the hall.
void AddMember(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
               const Viewer& viewer) {
    auto body = DealJson<TabletSonCreateRoot>(req.body);
    if (!body) {
        throw BadRequest("请求内容不是有效的成员数据");
    }
    // The id arrives as text inside the JSON, so it must be parsed before it can be looked up.
    auto hallId = ParseId(body->ancestralHallId);
    if (!hallId) {
        throw BadRequest("参数ancestralHallId不是有效的编号");
    }
    HallAccess access = RequireHall(ctx, viewer, *hallId);
    RequireLength(body->name, 20, "姓名", false);
    // Each row added here carries a key that IsKnownRelationKey accepts.
    if (!IsKnownRelationKey(body->relationKey)) {
        throw BadRequest("关系不存在");
    }
    std::int64_t id = ctx.store.tree.Add(access.groupId, body->name, body->relationKey, ctx.NowSeconds());
    SendOk(res, ctx, std::to_string(id), "添加成功");
}

// The lookup takes both the viewer's id and the requested one, and an empty result gives the same
// answer whatever the reason for it.
void TreeInfo(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t userId = RequireId(req, "userId");
    // Only a member of one of the viewer's own groups has a card to show.
    auto card = ctx.store.tree.Card(viewer.userId, userId);
    if (!card) {
        throw NotFound("该用户不在家族树中");
    }
    TabletUserInfo info;
    info.name = card->name;
    info.sex = card->sex;
    info.picture = card->picture ? ctx.PictureUrl(*card->picture) : "";
    info.fatherName = card->fatherName;
    info.motherName = card->motherName;
    info.mateName = card->mateName;
    info.hjAddress = card->hjAddress;
    info.introduction = card->introduction;
    info.genealogyName = card->genealogyName;
    info.generationText = card->generationText;
    SendOk(res, ctx, std::move(info));
}

}  // namespace

// The two member lists have similar paths: "member/list" uses the viewer's own group,
// "find/member/list" the group of a given hall.
void RegisterTreeRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/memorial/tablet/relation/list/v6", WithViewer(ctx, Relations));
    http.Get("/game/memorial/tablet/member/list", WithViewer(ctx, MemberList));
    http.Get("/game/memorial/tablet/find/member/list", WithViewer(ctx, SonList));
    http.Post("/game/memorial/tablet/add/member", WithViewer(ctx, AddMember));
    http.Get("/game/group/tablet/tree/info", WithViewer(ctx, TreeInfo));
}

}  // namespace hall::server
