// Wishes on a group tablet, their likes and comments.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

constexpr std::size_t kMaxWish = 500;
constexpr std::size_t kMaxComment = 200;

constexpr const char* kWishColumns =
    "SELECT w.id, w.user_id, u.name, w.word, w.created_at, "
    "(SELECT COUNT(*) FROM wish_like l WHERE l.wish_id = w.id), "
    "EXISTS (SELECT 1 FROM wish_like l WHERE l.wish_id = w.id AND l.user_id = ?) "
    "FROM wish w JOIN app_user u ON u.id = w.user_id ";

WisheslistRecordsItem ReadWish(ServerContext& ctx, const Statement& s, const Viewer& viewer,
                               const HallAccess& access) {
    WisheslistRecordsItem item;
    item.wordId = std::to_string(s.Int(0));
    item.isDelete = s.Int(1) == viewer.userId || access.IsMain();
    item.userName = s.Text(2);
    item.word = s.Text(3);
    item.time = MomentText(s.Int(4));
    item.likeCount = static_cast<int32_t>(s.Int(5));
    item.isLike = s.Int(6) != 0;
    item.userIcon = UserIconUrl(ctx, s.Int(1));
    return item;
}

std::int64_t WishAuthor(ServerContext& ctx, std::int64_t wishId) {
    auto select = ctx.db.Prepare("SELECT user_id FROM wish WHERE id = ?");
    select.Bind(1, wishId);
    return select.ScalarInt().value_or(0);
}

void List(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    HallAccess access = RequireGroupTablet(ctx, viewer, groupTabletId);
    PageRequest page = ReadPage(req, 5);
    auto count = ctx.db.Prepare("SELECT COUNT(*) FROM wish WHERE group_tablet_id = ? AND deleted = 0");
    count.Bind(1, groupTabletId);
    std::int64_t total = count.ScalarInt().value_or(0);
    auto select =
        ctx.db.Prepare(std::string(kWishColumns) +
                       "WHERE w.group_tablet_id = ? AND w.deleted = 0 ORDER BY w.id DESC LIMIT ? OFFSET ?");
    select.BindAll(viewer.userId, groupTabletId, page.size, page.Offset());
    std::vector<WisheslistRecordsItem> records;
    while (select.Step()) {
        records.push_back(ReadWish(ctx, select, viewer, access));
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

void Add(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    RequireGroupTablet(ctx, viewer, groupTabletId);
    std::string word = RequireText(req, "word");
    RequireLength(word, kMaxWish, "寄语", false);
    auto lock = ctx.db.Lock();
    std::int64_t id =
        ctx.db
            .PrepareInsert(
                "INSERT INTO wish (group_tablet_id, user_id, word, created_at) VALUES (?, ?, ?, ?)")
            .BindAll(groupTabletId, viewer.userId, word, ctx.NowSeconds())
            .RunInsert();
    SendOk(res, ctx, std::to_string(id), "寄语发布成功");
}

void Details(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    HallAccess access = RequireWish(ctx, viewer, wishId);
    auto select = ctx.db.Prepare(std::string(kWishColumns) + "WHERE w.id = ?");
    select.BindAll(viewer.userId, wishId);
    if (!select.Step()) {
        throw NotFound("寄语不存在");
    }
    SendOk(res, ctx, ReadWish(ctx, select, viewer, access));
}

void Delete(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    HallAccess access = RequireWish(ctx, viewer, wishId);
    if (WishAuthor(ctx, wishId) != viewer.userId && !access.IsMain()) {
        throw Forbidden("只有作者或祠堂主人可以删除寄语");
    }
    auto lock = ctx.db.Lock();
    ctx.db.Prepare("UPDATE wish SET deleted = 1 WHERE id = ?").BindAll(wishId).Run();
    SendOk(res, ctx, std::string("删除成功"), "删除成功");
}

void Like(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    RequireWish(ctx, viewer, wishId);
    const bool liked = ctx.db.Transact([&] {
        ctx.db.Prepare("DELETE FROM wish_like WHERE wish_id = ? AND user_id = ?")
            .BindAll(wishId, viewer.userId)
            .Run();
        if (ctx.db.Changes() > 0) {
            return false;
        }
        ctx.db.Prepare("INSERT INTO wish_like (wish_id, user_id) VALUES (?, ?)")
            .BindAll(wishId, viewer.userId)
            .Run();
        return true;
    });
    std::string text = liked ? "点赞成功" : "已取消点赞";
    SendOk(res, ctx, text, text);
}

void CommentList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                 const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    RequireWish(ctx, viewer, wishId);
    PageRequest page = ReadPage(req, 5);
    std::int64_t author = WishAuthor(ctx, wishId);
    auto count = ctx.db.Prepare("SELECT COUNT(*) FROM wish_comment WHERE wish_id = ? AND deleted = 0");
    count.Bind(1, wishId);
    std::int64_t total = count.ScalarInt().value_or(0);
    auto select = ctx.db.Prepare(
        "SELECT c.id, c.user_id, u.name, c.content FROM wish_comment c JOIN app_user u ON u.id = c.user_id "
        "WHERE c.wish_id = ? AND c.deleted = 0 ORDER BY c.id DESC LIMIT ? OFFSET ?");
    select.BindAll(wishId, page.size, page.Offset());
    std::vector<CommentGrid> records;
    while (select.Step()) {
        CommentGrid grid;
        grid.commentId = static_cast<int32_t>(select.Int(0));
        grid.createUserId = std::to_string(select.Int(1));
        grid.isDelete = select.Int(1) == viewer.userId || author == viewer.userId;
        grid.userName = select.Text(2);
        grid.content = select.Text(3);
        grid.userIcon = UserIconUrl(ctx, select.Int(1));
        grid.createTabletUserId = std::to_string(author);
        records.push_back(std::move(grid));
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

void CommentAdd(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    RequireWish(ctx, viewer, wishId);
    std::string content = RequireText(req, "content");
    RequireLength(content, kMaxComment, "评论", false);
    auto lock = ctx.db.Lock();
    ctx.db.Prepare("INSERT INTO wish_comment (wish_id, user_id, content, created_at) VALUES (?, ?, ?, ?)")
        .BindAll(wishId, viewer.userId, content, ctx.NowSeconds())
        .Run();
    SendOk(res, ctx, std::string("评论成功"), "评论成功");
}

void CommentDelete(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                   const Viewer& viewer) {
    std::int64_t commentId = RequireId(req, "commentId");
    std::int64_t wishId = 0;
    std::int64_t commenter = 0;
    {
        auto select =
            ctx.db.Prepare("SELECT wish_id, user_id FROM wish_comment WHERE id = ? AND deleted = 0");
        select.Bind(1, commentId);
        if (!select.Step()) {
            throw NotFound("评论不存在");
        }
        wishId = select.Int(0);
        commenter = select.Int(1);
    }
    RequireWish(ctx, viewer, wishId);
    if (commenter != viewer.userId && WishAuthor(ctx, wishId) != viewer.userId) {
        throw Forbidden("只有评论者或寄语作者可以删除评论");
    }
    auto lock = ctx.db.Lock();
    ctx.db.Prepare("UPDATE wish_comment SET deleted = 1 WHERE id = ?").BindAll(commentId).Run();
    SendOk(res, ctx, std::string("删除成功"), "删除成功");
}

}  // namespace

void RegisterWishRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/group/tablet/wishes/list", WithViewer(ctx, List));
    http.Get("/game/group/tablet/wishes/add", WithViewer(ctx, Add));
    http.Get("/game/group/tablet/wishes/details", WithViewer(ctx, Details));
    http.Put("/game/group/tablet/wishes/delete", WithViewer(ctx, Delete));
    http.Put("/game/group/tablet/wishes/like", WithViewer(ctx, Like));
    http.Get("/game/group/tablet/wishes/comment/list", WithViewer(ctx, CommentList));
    http.Post("/game/group/tablet/wishes/comment/add", WithViewer(ctx, CommentAdd));
    http.Put("/game/group/tablet/wishes/comment/delete", WithViewer(ctx, CommentDelete));
}

}  // namespace hall::server
