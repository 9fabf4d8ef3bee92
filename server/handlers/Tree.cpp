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

std::vector<SonItem> MembersWithRelation(ServerContext& ctx, std::int64_t groupId, const std::string& key) {
    auto select = ctx.db.Prepare(
        "SELECT m.id, m.name, m.picture_id, COALESCE(m.father_id, 0), COALESCE(f.name, '') FROM tree_member "
        "m "
        "LEFT JOIN tree_member f ON f.id = m.father_id WHERE m.group_id = ? AND m.relation_key = ? ORDER BY "
        "m.id");
    select.BindAll(groupId, key);
    std::vector<SonItem> members;
    while (select.Step()) {
        SonItem item;
        item.id = std::to_string(select.Int(0));
        item.name = select.Text(1);
        item.picture = select.IsNull(2) ? "" : ctx.PictureUrl(select.Int(2));
        item.fatherId = select.Int(3) ? std::to_string(select.Int(3)) : "";
        item.fatherName = select.Text(4);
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
    HallAccess access = RequireOwnGroup(ctx, viewer);
    SendOk<std::vector<MemberListItem>, SortedTArgs>(res, ctx, MembersWithRelation(ctx, access.groupId, key));
}

void SonList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::string key = OptionalText(req, "relationKey", "son");
    SendOk(res, ctx, MembersWithRelation(ctx, access.groupId, key));
}

void AddMember(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
               const Viewer& viewer) {
    auto body = DealJson<TabletSonCreateRoot>(req.body);
    if (!body) {
        throw BadRequest("请求内容不是有效的成员数据");
    }
    auto hallId = ParseId(body->ancestralHallId);
    if (!hallId) {
        throw BadRequest("参数ancestralHallId不是有效的编号");
    }
    HallAccess access = RequireHall(ctx, viewer, *hallId);
    RequireLength(body->name, 20, "姓名", false);
    if (!IsKnownRelationKey(body->relationKey)) {
        throw BadRequest("关系不存在");
    }
    std::int64_t id = 0;
    {
        auto lock = ctx.db.Lock();
        id = ctx.db
                 .PrepareInsert(
                     "INSERT INTO tree_member (group_id, name, relation_key, created_at) VALUES (?, ?, ?, ?)")
                 .BindAll(access.groupId, body->name, body->relationKey, ctx.NowSeconds())
                 .RunInsert();
    }
    SendOk(res, ctx, std::to_string(id), "添加成功");
}

void TreeInfo(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t userId = RequireId(req, "userId");
    // Only a member of one of the viewer's own groups has a card to show.
    auto select = ctx.db.Prepare(
        "SELECT t.name, t.sex, t.picture_id, COALESCE(f.name, ''), t.mother_name, t.mate_name, t.hj_address, "
        "t.introduction, t.genealogy_name, t.generation_text FROM tree_member t "
        "JOIN group_member g ON g.group_id = t.group_id AND g.user_id = ? "
        "LEFT JOIN tree_member f ON f.id = t.father_id WHERE t.user_id = ? ORDER BY t.id LIMIT 1");
    select.BindAll(viewer.userId, userId);
    if (!select.Step()) {
        throw NotFound("该用户不在家族树中");
    }
    TabletUserInfo info;
    info.name = select.Text(0);
    info.sex = static_cast<int32_t>(select.Int(1));
    info.picture = select.IsNull(2) ? "" : ctx.PictureUrl(select.Int(2));
    info.fatherName = select.Text(3);
    info.motherName = select.Text(4);
    info.mateName = select.Text(5);
    info.hjAddress = select.Text(6);
    info.introduction = select.Text(7);
    info.genealogyName = select.Text(8);
    info.generationText = select.Text(9);
    SendOk(res, ctx, std::move(info));
}

}  // namespace

void RegisterTreeRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/memorial/tablet/relation/list/v6", WithViewer(ctx, Relations));
    http.Get("/game/memorial/tablet/member/list", WithViewer(ctx, MemberList));
    http.Get("/game/memorial/tablet/find/member/list", WithViewer(ctx, SonList));
    http.Post("/game/memorial/tablet/add/member", WithViewer(ctx, AddMember));
    http.Get("/game/group/tablet/tree/info", WithViewer(ctx, TreeInfo));
}

}  // namespace hall::server
