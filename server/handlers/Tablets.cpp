// Memorial tablets: the altar list, the paged single list, details, creation, edit and deletion.
#include <algorithm>

#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/handlers/Relations.h"
#include "server/handlers/TabletRows.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// The limit is for a whole tablet: CreateTablet checks it directly, while EditTablet hands it to
// the store.
constexpr std::size_t kMaxPhotos = 20;
constexpr std::size_t kMaxName = 20;
constexpr std::size_t kMaxBiography = 2000;

std::vector<worshipListItem> WorshipCounts(ServerContext& ctx, std::int64_t tabletId) {
    std::vector<worshipListItem> counts;
    for (auto [type, units] : ctx.store.tablets.WorshipCounts(tabletId)) {
        counts.push_back({static_cast<int32_t>(type), static_cast<int32_t>(units)});
    }
    return counts;
}

// A picture named by an upload (its id or its URL) that the family may use: one a member of the
// family uploaded, or one a tablet of the family shows already. Another family's picture is
// "missing" exactly like one that does not exist.
std::int64_t ResolvePicture(ServerContext& ctx, const std::string& reference, std::int64_t groupId) {
    // A plain id is tried first, and only text that is not one is looked up as a URL.
    std::optional<std::int64_t> id = ParseId(reference);
    if (!id) {
        id = ctx.pictures.IdFromUrl(reference);
    }
    // One message for all three cases, unreadable, unknown and another family's, so the answer
    // does not reveal that a picture exists.
    if (!id || !ctx.store.tablets.PictureUsable(*id, groupId)) {
        throw BadRequest("图片不存在");
    }
    return *id;
}

// "1940-3-7" back into a date record; anything else keeps the stored date.
std::optional<TimeData> ParseDateText(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    char dash1 = 0;
    char dash2 = 0;
    char extra = 0;
    // Exactly five conversions are wanted. "1940-3" stops at three, and "1940-3-7x" makes six
    // because extra catches the trailing character, so both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%c", &year, &dash1, &month, &dash2, &day, &extra) != 5 ||
        dash1 != '-' || dash2 != '-' || month < 1 || month > 12 || day < 1 || day > 31 || year < 1 ||
        year > 9999) {
        return std::nullopt;
    }
    TimeData date;
    date.type = 1;
    date.year = year;
    date.month = month;
    date.day = day;
    // The text is kept as the client wrote it, without padding: "1940-3-7" stays so.
    date.value = text;
    return date;
}

// For an optional reference: empty text means none and passes, but anything given must be a valid
// id of a tree member in this group. The text in what goes in front of the error message, so the
// user can tell which field was wrong.
std::optional<std::int64_t> RequireMemberOfGroup(ServerContext& ctx, const std::string& idText,
                                                 std::int64_t groupId, const char* what) {
    if (idText.empty()) {
        return std::nullopt;
    }
    auto id = ParseId(idText);
    if (!id || !ctx.store.tablets.IsTreeMember(*id, groupId)) {
        throw BadRequest(std::string(what) + "不存在");
    }
    return id;
}

// Lists the hall's tablets with an optional name filter, up to size entries and without paging.
void TabletList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::string name = OptionalText(req, "name");
    std::int64_t size = OptionalInt(req, "size", kMaxPageSize, 1, kMaxPageSize);
    // Has to run before the images are read for the jobs it finishes to show in this answer.
    FinishDueDynamicJobs(ctx);
    std::vector<TabletListResultItem> items;
    for (const TabletRow& row : ctx.store.tablets.OfHall(access.hallId)) {
        // Counts the entries kept, not the rows looked at, so tablets dropped by the name filter
        // do not use up the limit.
        if (static_cast<std::int64_t>(items.size()) >= size) {
            break;
        }
        // Matches the name anywhere in the tablet's name, case included; an empty filter lets
        // every row through.
        if (!name.empty() && row.name.find(name) == std::string::npos) {
            continue;
        }
        TabletListResultItem item;
        item.tabletItemId = std::to_string(row.id);
        item.name = row.name;
        item.relation = row.relation;
        item.relationKey = row.relationKey;
        item.birthTime = DateText(ParseTimeData(row.birthJson));
        item.deathTime = DateText(ParseTimeData(row.deathJson));
        item.biography = row.biography;
        item.images = TabletImages(ctx, row.id);
        item.sort = row.sort;
        item.stId = row.memberId ? std::to_string(row.memberId) : "";
        item.createTime = static_cast<int32_t>(row.createdAt);
        item.id = std::to_string(row.id);
        item.amount = 1;
        // Despite its name this tells whether the viewer may edit or delete the tablet, not that
        // it has been deleted.
        item.isDeleted = MayEditTablet(ctx, viewer, access, row.id);
        item.ownerId = std::to_string(row.creatorUserId);
        items.push_back(std::move(item));
    }
    SendOk(res, ctx, std::move(items));
}

// The paged counterpart of TabletList. The store does the filtering, and the count and the page
// must be given the same hall and name, or the total would not fit the records.
void SingleList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::string name = OptionalText(req, "name");
    RequireLength(name, 50, "搜索名称", true);
    PageRequest page = ReadPage(req, 5);
    FinishDueDynamicJobs(ctx);
    std::int64_t total = ctx.store.tablets.CountNamed(access.hallId, name);
    std::vector<std::int64_t> ids =
        ctx.store.tablets.NamedPage(access.hallId, name, page.size, page.Offset());
    std::vector<UISingleGridData> records;
    for (std::int64_t id : ids) {
        // A tablet deleted after the ids were fetched is skipped, so a page can hold fewer records
        // than its size while the total still counts it.
        if (auto row = ctx.store.tablets.Load(id)) {
            records.push_back(ToSingleGrid(ctx, *row, MayEditTablet(ctx, viewer, access, id)));
        }
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

// Builds everything one tablet's page shows: the tablet, its worship counts, the goods standing at
// it and what the viewer may do.
void Details(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t tabletId = RequireId(req, "memorialTabletId");
    HallAccess access = RequireTablet(ctx, viewer, tabletId);
    FinishDueDynamicJobs(ctx);
    // RequireTablet returns the access, not the row, so the row is loaded here and may be gone by
    // now.
    auto row = ctx.store.tablets.Load(tabletId);
    if (!row) {
        throw NotFound("牌位不存在");
    }
    TabletDetatilsResult details;
    details.id = std::to_string(row->id);
    details.amount = 1;
    details.tablets.push_back(ToDetailsItem(ctx, *row));
    details.worshipList = WorshipCounts(ctx, tabletId);
    // Goods belong to a group tablet, so they are found through the one where this tablet stands
    // alone. If there is none, the list stays empty.
    if (auto solo = ctx.store.groupTablets.FindAlone(access.hallId, tabletId)) {
        details.items = StandingGoods(ctx, *solo);
    }
    details.isEdit = MayEditTablet(ctx, viewer, access, tabletId);
    details.isDeleted = details.isEdit;
    // The card is that of the tablet's creator, not of the viewer.
    details.userInfo = UserCard(ctx, row->creatorUserId, access.groupId);
    SendOk(res, ctx, std::move(details));
}

void DeleteTablet(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                  const Viewer& viewer) {
    std::int64_t tabletId = RequireId(req, "memorialTabletId");
    HallAccess access = RequireTablet(ctx, viewer, tabletId);
    // Access to the tablet is enough to see it but not to delete it, so the right to edit is asked
    // for separately.
    if (!MayEditTablet(ctx, viewer, access, tabletId)) {
        throw Forbidden("没有权限删除该牌位");
    }
    ctx.store.tablets.Delete(tabletId);
    // The types are spelled out because a bare literal would be deduced as a character pointer
    // rather than a string.
    SendOk<std::string, SortedTArgs>(res, ctx, "删除成功", "删除成功");
}

// Checks the whole body and resolves each picture before the single Create call, so a request
// refused by these checks leaves no half-made tablet behind.
void CreateTablet(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                  const Viewer& viewer) {
    auto body = DealJson<TabletCreateRoot>(req.body);
    if (!body) {
        throw BadRequest("请求内容不是有效的牌位数据");
    }
    auto hallId = ParseId(body->ancestralHallId);
    if (!hallId) {
        throw BadRequest("参数ancestralHallId不是有效的编号");
    }
    // The hall id comes from the body, so access is checked before any other field is used. The
    // group id that comes back then limits which members and pictures may be named.
    HallAccess access = RequireHall(ctx, viewer, *hallId);
    RequireLength(body->name, kMaxName, "姓名", false);
    RequireLength(body->relation, kMaxName, "关系", false);
    RequireLength(body->biography, kMaxBiography, "生平", true);
    if (!IsKnownRelationKey(body->relationKey)) {
        throw BadRequest("关系不存在");
    }
    auto memberId = RequireMemberOfGroup(ctx, body->stId, access.groupId, "家族成员");
    auto fatherId = RequireMemberOfGroup(ctx, body->fatherId, access.groupId, "父亲");
    // Checked before the pictures are resolved, so an overlong list costs no lookups.
    if (body->images.size() > kMaxPhotos) {
        throw BadRequest("已经超过数量限制，不能上传");
    }
    NewTablet tablet;
    tablet.hallId = access.hallId;
    tablet.name = body->name;
    tablet.relation = body->relation;
    tablet.relationKey = body->relationKey;
    tablet.birthJson = ToJson(body->birthData);
    tablet.deathJson = ToJson(body->dieData);
    tablet.biography = body->biography;
    tablet.sort = body->sort;
    tablet.memberId = memberId;
    tablet.fatherId = fatherId;
    tablet.creatorUserId = viewer.userId;
    tablet.createdAt = ctx.NowSeconds();
    for (const std::string& image : body->images) {
        tablet.pictureIds.push_back(ResolvePicture(ctx, image, access.groupId));
    }
    std::int64_t tabletId = ctx.store.tablets.Create(tablet);
    SendOk(res, ctx, std::to_string(tabletId), "创建成功");
}

// Applies one to ten tablet edits given as a JSON array. All are checked and collected into a plan
// first, so a bad third edit throws before the first two have been written.
void EditTablet(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    auto edits = DealJson<std::vector<TableCreate>>(req.body);
    if (!edits || edits->empty() || edits->size() > 10) {
        throw BadRequest("请求内容不是有效的牌位数据");
    }
    std::vector<TabletEdit> plan;
    for (const TableCreate& edit : *edits) {
        auto tabletId = ParseId(edit.tabletItemId);
        if (!tabletId) {
            throw BadRequest("参数tabletItemId不是有效的编号");
        }
        // Each edit names its own tablet, which may belong to another group than the one before,
        // so access and the right to edit are checked per entry.
        HallAccess access = RequireTablet(ctx, viewer, *tabletId);
        if (!MayEditTablet(ctx, viewer, access, *tabletId)) {
            throw Forbidden("没有权限修改");
        }
        RequireLength(edit.name, kMaxName, "姓名", true);
        RequireLength(edit.biography, kMaxBiography, "生平", true);
        TabletEdit step;
        step.tabletId = *tabletId;
        // Passed on even when empty, unlike the name, which is only set when the client sends one.
        step.biography = edit.biography;
        if (!edit.name.empty()) {
            step.name = edit.name;
        }
        // Text that is not a date leaves the field unset, and a valid birth date can be saved
        // along with an unreadable death date.
        if (auto birth = ParseDateText(edit.birthTime)) {
            step.birthJson = ToJson(*birth);
        }
        if (auto death = ParseDateText(edit.deathTime)) {
            step.deathJson = ToJson(*death);
        }
        for (const ImageListItem& image : edit.imageList) {
            // Pictures already on the tablet keep their id; new uploads arrive with an empty one.
            if (image.imageId.empty()) {
                step.newPictureIds.push_back(ResolvePicture(ctx, image.imageUrl, access.groupId));
            }
        }
        plan.push_back(std::move(step));
    }
    // The photo limit goes to the store because the request only lists what to add, and pictures
    // already on the tablet count too.
    if (!ctx.store.tablets.Edit(plan, static_cast<std::int64_t>(kMaxPhotos))) {
        throw BadRequest("已经超过数量限制，不能上传");
    }
    // Answers with the id of the first tablet only, even when several were edited; the plan cannot
    // be empty here, as an empty array was refused above.
    SendOk(res, ctx, std::to_string(plan.front().tabletId), "修改成功");
}

// The request names only the image, so its tablet is looked up first and the viewer's rights are
// judged on that.
void DeleteImage(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                 const Viewer& viewer) {
    std::int64_t imageId = RequireId(req, "imageId");
    auto tabletId = ctx.store.tablets.TabletOfImage(imageId);
    if (!tabletId) {
        throw NotFound("图片不存在");
    }
    HallAccess access = RequireTablet(ctx, viewer, *tabletId);
    if (!MayEditTablet(ctx, viewer, access, *tabletId)) {
        throw Forbidden("没有权限删除该图片");
    }
    ctx.store.tablets.DeleteImage(imageId);
    SendOk(res, ctx, std::string(), "删除成功");
}

}  // namespace

// The reads are registered as POST and both deletions as PUT. The router matches the method as
// well as the path, so changing one here breaks clients that use the other.
void RegisterTabletRoutes(Router& http, ServerContext& ctx) {
    http.Post("/game/v2/memorial/tablet/list", WithViewer(ctx, TabletList));
    http.Post("/game/v2/memorial/tablet/single/list", WithViewer(ctx, SingleList));
    http.Post("/game/memorial/tablet/details", WithViewer(ctx, Details));
    http.Put("/game/memorial/tablet/delete/tablet", WithViewer(ctx, DeleteTablet));
    http.Post("/game/memorial/tablet/create/v6", WithViewer(ctx, CreateTablet));
    http.Post("/game/memorial/tablet/edit", WithViewer(ctx, EditTablet));
    http.Put("/game/memorial/tablet/delete/image", WithViewer(ctx, DeleteImage));
}

}  // namespace hall::server
