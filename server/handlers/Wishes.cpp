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

// Builds the record for both List and Details, so a wish looks the same in either. The caller
// passes the access it has already obtained, which saves a lookup per row.
WisheslistRecordsItem WishRecord(ServerContext& ctx, const WishRow& row, const Viewer& viewer,
                                 const HallAccess& access) {
    WisheslistRecordsItem item;
    item.wordId = std::to_string(row.id);
    // This says whether the viewer may delete the wish, not that it is deleted. It must follow the
    // same rule as Delete, or the client offers a button that is refused. An ordinary member gets
    // true on their own wishes, and a viewer for whom IsMain() holds gets it on each one.
    item.isDelete = row.userId == viewer.userId || access.IsMain();
    item.userName = row.userName;
    item.word = row.word;
    item.time = MomentText(row.createdAt);
    item.likeCount = static_cast<int32_t>(row.likes);
    item.isLike = row.likedByViewer;
    item.userIcon = UserIconUrl(ctx, row.userId);
    return item;
}

void List(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    HallAccess access = RequireGroupTablet(ctx, viewer, groupTabletId);
    PageRequest page = ReadPage(req, 5);
    // The total covers the whole tablet, not just this page, so the client can work out how many
    // pages there are.
    std::int64_t total = ctx.store.wishes.Count(groupTabletId);
    std::vector<WisheslistRecordsItem> records;
    // The viewer's id goes into the query because likedByViewer depends on who is asking.
    for (const WishRow& row : ctx.store.wishes.Page(viewer.userId, groupTabletId, page.size, page.Offset())) {
        records.push_back(WishRecord(ctx, row, viewer, access));
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

void Add(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    // The returned access is not needed; the call is made for its NotFound, which comes before the
    // text is looked at.
    RequireGroupTablet(ctx, viewer, groupTabletId);
    std::string word = RequireText(req, "word");
    RequireLength(word, kMaxWish, "寄语", false);
    std::int64_t id = ctx.store.wishes.Add(groupTabletId, viewer.userId, word, ctx.NowSeconds());
    SendOk(res, ctx, std::to_string(id), "寄语发布成功");
}

void Details(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    HallAccess access = RequireWish(ctx, viewer, wishId);
    auto row = ctx.store.wishes.Find(viewer.userId, wishId);
    // The access check and this lookup are separate queries, so a wish deleted between them ends
    // up here.
    if (!row) {
        throw NotFound("寄语不存在");
    }
    SendOk(res, ctx, WishRecord(ctx, *row, viewer, access));
}

void Delete(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    HallAccess access = RequireWish(ctx, viewer, wishId);
    // Two levels of refusal: RequireWish has already answered NotFound to a viewer who cannot
    // reach the wish, and Forbidden is for one who can reach it but neither wrote it nor is its
    // hall's main user.
    if (ctx.store.wishes.Author(wishId) != viewer.userId && !access.IsMain()) {
        throw Forbidden("只有作者或祠堂主人可以删除寄语");
    }
    ctx.store.wishes.Delete(wishId);
    SendOk(res, ctx, std::string("删除成功"), "删除成功");
}

// One endpoint both likes and unlikes. Each call flips the state, so sending the same request
// twice brings back the first state.
void Like(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    RequireWish(ctx, viewer, wishId);
    const bool liked = ctx.store.wishes.ToggleLike(wishId, viewer.userId);
    // The text follows the state after the flip, and it is the client's sign of which way it went.
    std::string text = liked ? "点赞成功" : "已取消点赞";
    SendOk(res, ctx, text, text);
}

void CommentList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                 const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    RequireWish(ctx, viewer, wishId);
    PageRequest page = ReadPage(req, 5);
    // All comments on the page belong to one wish, so its author is read once and reused for each
    // row.
    std::int64_t author = ctx.store.wishes.Author(wishId);
    std::int64_t total = ctx.store.wishes.CountComments(wishId);
    std::vector<CommentGrid> records;
    for (const CommentRow& row : ctx.store.wishes.Comments(wishId, page.size, page.Offset())) {
        CommentGrid grid;
        grid.commentId = static_cast<int32_t>(row.id);
        grid.createUserId = std::to_string(row.userId);
        // The comment's writer and the wish's author may delete, and IsMain() gives no right here,
        // unlike for wishes. With a wish by user 7 and a comment by user 9, users 7 and 9 get true
        // and user 12 gets false. CommentDelete applies the same rule, so change both together.
        grid.isDelete = row.userId == viewer.userId || author == viewer.userId;
        grid.userName = row.userName;
        grid.content = row.content;
        grid.userIcon = UserIconUrl(ctx, row.userId);
        // This field carries the wish's author, while createUserId above carries the comment's
        // writer.
        grid.createTabletUserId = std::to_string(author);
        records.push_back(std::move(grid));
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

// Unlike Add, the reply holds a text and not the new id, so a client that wants to delete the
// comment has to get its id from CommentList.
void CommentAdd(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    std::int64_t wishId = RequireId(req, "wordId");
    RequireWish(ctx, viewer, wishId);
    std::string content = RequireText(req, "content");
    RequireLength(content, kMaxComment, "评论", false);
    ctx.store.wishes.AddComment(wishId, viewer.userId, content, ctx.NowSeconds());
    SendOk(res, ctx, std::string("评论成功"), "评论成功");
}

void CommentDelete(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                   const Viewer& viewer) {
    std::int64_t commentId = RequireId(req, "commentId");
    // The request names just the comment, so it must be loaded first to learn which wish, and so
    // which access check, applies.
    auto comment = ctx.store.wishes.FindComment(commentId);
    if (!comment) {
        throw NotFound("评论不存在");
    }
    RequireWish(ctx, viewer, comment->wishId);
    // The wish's author is looked up only when the viewer did not write the comment.
    if (comment->userId != viewer.userId && ctx.store.wishes.Author(comment->wishId) != viewer.userId) {
        throw Forbidden("只有评论者或寄语作者可以删除评论");
    }
    ctx.store.wishes.DeleteComment(commentId);
    SendOk(res, ctx, std::string("删除成功"), "删除成功");
}

}  // namespace

// The handlers take the user from the Viewer that WithViewer supplies, never from a request
// parameter, so a client cannot post or delete under another user's id.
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
