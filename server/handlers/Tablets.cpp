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

constexpr std::size_t kMaxPhotos = 20;
constexpr std::size_t kMaxName = 20;
constexpr std::size_t kMaxBiography = 2000;

// Offering counts per item kind over every group tablet that holds this tablet.
std::vector<worshipListItem> WorshipCounts(ServerContext& ctx, std::int64_t tabletId) {
    auto select = ctx.db.Prepare(
        "SELECT p.item_type, SUM(p.count) FROM purchase p "
        "JOIN group_tablet_member m ON m.group_tablet_id = p.group_tablet_id "
        "WHERE m.tablet_id = ? GROUP BY p.item_type ORDER BY p.item_type");
    select.Bind(1, tabletId);
    std::vector<worshipListItem> counts;
    while (select.Step()) {
        counts.push_back({static_cast<int32_t>(select.Int(0)), static_cast<int32_t>(select.Int(1))});
    }
    return counts;
}

// The group tablet of this tablet alone, when one has been made.
std::int64_t SoloGroupTablet(ServerContext& ctx, std::int64_t hallId, std::int64_t tabletId) {
    auto select = ctx.db.Prepare(
        "SELECT id FROM group_tablet WHERE hall_id = ? AND tablet_key = ? AND deleted = 0 ORDER BY id LIMIT "
        "1");
    select.BindAll(hallId, std::to_string(tabletId));
    return select.ScalarInt().value_or(0);
}

// A picture named by an upload (its id or its URL) that the family may use: one a member of the
// family uploaded, or one a tablet of the family shows already. Another family's picture is
// "missing" exactly like one that does not exist.
std::int64_t ResolvePicture(ServerContext& ctx, const std::string& reference, std::int64_t groupId) {
    std::optional<std::int64_t> id = ParseId(reference);
    if (!id) {
        id = ctx.pictures.IdFromUrl(reference);
    }
    auto usable = ctx.db.Prepare(
        "SELECT 1 FROM picture p WHERE p.id = ? AND ("
        "EXISTS (SELECT 1 FROM group_member m WHERE m.user_id = p.owner_user_id AND m.group_id = ?) OR "
        "EXISTS (SELECT 1 FROM tablet_image i JOIN tablet t ON t.id = i.tablet_id JOIN hall h ON h.id = "
        "t.hall_id "
        "WHERE i.picture_id = p.id AND h.group_id = ?))");
    usable.BindAll(id.value_or(0), groupId, groupId);
    if (!id || !usable.Step()) {
        throw BadRequest("图片不存在");
    }
    return *id;
}

std::int64_t CountPhotos(ServerContext& ctx, std::int64_t tabletId) {
    auto count =
        ctx.db.Prepare("SELECT COUNT(*) FROM tablet_image WHERE tablet_id = ? AND deleted = 0 AND type = 1");
    count.Bind(1, tabletId);
    return count.ScalarInt().value_or(0);
}

void InsertImage(ServerContext& ctx, std::int64_t tabletId, std::int64_t pictureId) {
    ctx.db.Prepare("INSERT INTO tablet_image (tablet_id, picture_id, type) VALUES (?, ?, 1)")
        .BindAll(tabletId, pictureId)
        .Run();
}

// "1940-3-7" back into a date record; anything else keeps the stored date.
std::optional<TimeData> ParseDateText(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    char dash1 = 0;
    char dash2 = 0;
    char extra = 0;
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
    date.value = text;
    return date;
}

std::optional<std::int64_t> RequireMemberOfGroup(ServerContext& ctx, const std::string& idText,
                                                 std::int64_t groupId, const char* what) {
    if (idText.empty()) {
        return std::nullopt;
    }
    auto id = ParseId(idText);
    auto select = ctx.db.Prepare("SELECT id FROM tree_member WHERE id = ? AND group_id = ?");
    select.BindAll(id.value_or(0), groupId);
    if (!id || !select.Step()) {
        throw BadRequest(std::string(what) + "不存在");
    }
    return id;
}

void TabletList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::string name = OptionalText(req, "name");
    std::int64_t size = OptionalInt(req, "size", kMaxPageSize, 1, kMaxPageSize);
    FinishDueDynamicJobs(ctx);
    std::vector<TabletListResultItem> items;
    for (const TabletRow& row : LoadHallTablets(ctx, access.hallId)) {
        if (static_cast<std::int64_t>(items.size()) >= size) {
            break;
        }
        if (!name.empty() && row.name.find(name) == std::string::npos) {
            continue;
        }
        TabletListResultItem item;
        item.tabletItemId = std::to_string(row.id);
        item.name = row.name;
        item.relation = row.relation;
        item.relationKey = row.relationKey;
        item.birthTime = DateText(row.birth);
        item.deathTime = DateText(row.death);
        item.biography = row.biography;
        item.images = TabletImages(ctx, row.id);
        item.sort = row.sort;
        item.stId = row.memberId ? std::to_string(row.memberId) : "";
        item.createTime = static_cast<int32_t>(row.createdAt);
        item.id = std::to_string(row.id);
        item.amount = 1;
        item.isDeleted = MayEditTablet(ctx, viewer, access, row.id);
        item.ownerId = std::to_string(row.creatorUserId);
        items.push_back(std::move(item));
    }
    SendOk(res, ctx, std::move(items));
}

void SingleList(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    HallAccess access = RequireHall(ctx, viewer, RequireId(req, "ancestralHallId"));
    std::string name = OptionalText(req, "name");
    RequireLength(name, 50, "搜索名称", true);
    PageRequest page = ReadPage(req, 5);
    FinishDueDynamicJobs(ctx);
    // The search text is a LIKE pattern of its own characters only: % and _ are escaped.
    std::string pattern = "%";
    for (char c : name) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern.push_back('\\');
        }
        pattern.push_back(c);
    }
    pattern.push_back('%');
    std::vector<std::int64_t> ids;
    std::int64_t total = 0;
    {
        auto count = ctx.db.Prepare(
            "SELECT COUNT(*) FROM tablet WHERE hall_id = ? AND deleted = 0 AND name LIKE ? ESCAPE '\\'");
        count.BindAll(access.hallId, pattern);
        total = count.ScalarInt().value_or(0);
        auto select = ctx.db.Prepare(
            "SELECT id FROM tablet WHERE hall_id = ? AND deleted = 0 AND name LIKE ? ESCAPE '\\' "
            "ORDER BY sort, id LIMIT ? OFFSET ?");
        select.BindAll(access.hallId, pattern, page.size, page.Offset());
        while (select.Step()) {
            ids.push_back(select.Int(0));
        }
    }
    std::vector<UISingleGridData> records;
    for (std::int64_t id : ids) {
        if (auto row = LoadTablet(ctx, id)) {
            records.push_back(ToSingleGrid(ctx, *row, MayEditTablet(ctx, viewer, access, id)));
        }
    }
    SendOk(res, ctx, MakePage(std::move(records), total, page));
}

void Details(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t tabletId = RequireId(req, "memorialTabletId");
    HallAccess access = RequireTablet(ctx, viewer, tabletId);
    FinishDueDynamicJobs(ctx);
    auto row = LoadTablet(ctx, tabletId);
    if (!row) {
        throw NotFound("牌位不存在");
    }
    TabletDetatilsResult details;
    details.id = std::to_string(row->id);
    details.amount = 1;
    details.tablets.push_back(ToDetailsItem(ctx, *row));
    details.worshipList = WorshipCounts(ctx, tabletId);
    if (std::int64_t solo = SoloGroupTablet(ctx, access.hallId, tabletId)) {
        details.items = StandingGoods(ctx, solo);
    }
    details.isEdit = MayEditTablet(ctx, viewer, access, tabletId);
    details.isDeleted = details.isEdit;
    details.userInfo = UserCard(ctx, row->creatorUserId, access.groupId);
    SendOk(res, ctx, std::move(details));
}

void DeleteTablet(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                  const Viewer& viewer) {
    std::int64_t tabletId = RequireId(req, "memorialTabletId");
    HallAccess access = RequireTablet(ctx, viewer, tabletId);
    if (!MayEditTablet(ctx, viewer, access, tabletId)) {
        throw Forbidden("没有权限删除该牌位");
    }
    ctx.db.Transact([&] {
        ctx.db.Prepare("UPDATE tablet SET deleted = 1 WHERE id = ?").BindAll(tabletId).Run();
        // A group without one of its persons is no longer the group that was worshipped.
        ctx.db
            .Prepare(
                "UPDATE group_tablet SET deleted = 1 WHERE id IN "
                "(SELECT group_tablet_id FROM group_tablet_member WHERE tablet_id = ?)")
            .BindAll(tabletId)
            .Run();
    });
    SendOk<std::string, SortedTArgs>(res, ctx, "删除成功", "删除成功");
}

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
    HallAccess access = RequireHall(ctx, viewer, *hallId);
    RequireLength(body->name, kMaxName, "姓名", false);
    RequireLength(body->relation, kMaxName, "关系", false);
    RequireLength(body->biography, kMaxBiography, "生平", true);
    if (!IsKnownRelationKey(body->relationKey)) {
        throw BadRequest("关系不存在");
    }
    auto memberId = RequireMemberOfGroup(ctx, body->stId, access.groupId, "家族成员");
    auto fatherId = RequireMemberOfGroup(ctx, body->fatherId, access.groupId, "父亲");
    if (body->images.size() > kMaxPhotos) {
        throw BadRequest("已经超过数量限制，不能上传");
    }
    std::vector<std::int64_t> pictureIds;
    for (const std::string& image : body->images) {
        pictureIds.push_back(ResolvePicture(ctx, image, access.groupId));
    }
    std::int64_t tabletId = ctx.db.Transact([&] {
        std::int64_t sort = body->sort;
        if (sort <= 0) {
            auto next = ctx.db.Prepare("SELECT COALESCE(MAX(sort), 0) + 1 FROM tablet WHERE hall_id = ?");
            next.Bind(1, access.hallId);
            sort = next.ScalarInt().value_or(1);
        }
        auto insert = ctx.db.PrepareInsert(
            "INSERT INTO tablet (hall_id, name, relation, relation_key, birth_json, death_json, biography, "
            "sort, "
            "member_id, father_id, creator_user_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.BindAll(access.hallId, body->name, body->relation, body->relationKey, ToJson(body->birthData),
                       ToJson(body->dieData), body->biography, sort);
        memberId ? insert.Bind(9, *memberId) : insert.BindNull(9);
        fatherId ? insert.Bind(10, *fatherId) : insert.BindNull(10);
        insert.Bind(11, viewer.userId).Bind(12, ctx.NowSeconds());
        std::int64_t id = insert.RunInsert();
        for (std::int64_t pictureId : pictureIds) {
            InsertImage(ctx, id, pictureId);
        }
        return id;
    });
    SendOk(res, ctx, std::to_string(tabletId), "创建成功");
}

void EditTablet(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                const Viewer& viewer) {
    auto edits = DealJson<std::vector<TableCreate>>(req.body);
    if (!edits || edits->empty() || edits->size() > 10) {
        throw BadRequest("请求内容不是有效的牌位数据");
    }
    struct Planned {
        std::int64_t tabletId;
        const TableCreate* edit;
        std::vector<std::int64_t> newPictures;
    };
    std::vector<Planned> plan;
    for (const TableCreate& edit : *edits) {
        auto tabletId = ParseId(edit.tabletItemId);
        if (!tabletId) {
            throw BadRequest("参数tabletItemId不是有效的编号");
        }
        HallAccess access = RequireTablet(ctx, viewer, *tabletId);
        if (!MayEditTablet(ctx, viewer, access, *tabletId)) {
            throw Forbidden("没有权限修改");
        }
        RequireLength(edit.name, kMaxName, "姓名", true);
        RequireLength(edit.biography, kMaxBiography, "生平", true);
        Planned step{*tabletId, &edit, {}};
        for (const ImageListItem& image : edit.imageList) {
            // Pictures already on the tablet keep their id; new uploads arrive with an empty one.
            if (image.imageId.empty()) {
                step.newPictures.push_back(ResolvePicture(ctx, image.imageUrl, access.groupId));
            }
        }
        if (CountPhotos(ctx, *tabletId) + static_cast<std::int64_t>(step.newPictures.size()) >
            static_cast<std::int64_t>(kMaxPhotos)) {
            throw BadRequest("已经超过数量限制，不能上传");
        }
        plan.push_back(std::move(step));
    }
    ctx.db.Transact([&] {
        for (const Planned& step : plan) {
            const TableCreate& edit = *step.edit;
            ctx.db.Prepare("UPDATE tablet SET biography = ? WHERE id = ?")
                .BindAll(edit.biography, step.tabletId)
                .Run();
            if (!edit.name.empty()) {
                ctx.db.Prepare("UPDATE tablet SET name = ? WHERE id = ?")
                    .BindAll(edit.name, step.tabletId)
                    .Run();
            }
            if (auto birth = ParseDateText(edit.birthTime)) {
                ctx.db.Prepare("UPDATE tablet SET birth_json = ? WHERE id = ?")
                    .BindAll(ToJson(*birth), step.tabletId)
                    .Run();
            }
            if (auto death = ParseDateText(edit.deathTime)) {
                ctx.db.Prepare("UPDATE tablet SET death_json = ? WHERE id = ?")
                    .BindAll(ToJson(*death), step.tabletId)
                    .Run();
            }
            for (std::int64_t pictureId : step.newPictures) {
                InsertImage(ctx, step.tabletId, pictureId);
            }
        }
    });
    SendOk(res, ctx, std::to_string(plan.front().tabletId), "修改成功");
}

void DeleteImage(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                 const Viewer& viewer) {
    std::int64_t imageId = RequireId(req, "imageId");
    std::int64_t tabletId = 0;
    {
        auto select = ctx.db.Prepare("SELECT tablet_id FROM tablet_image WHERE id = ? AND deleted = 0");
        select.Bind(1, imageId);
        if (!select.Step()) {
            throw NotFound("图片不存在");
        }
        tabletId = select.Int(0);
    }
    HallAccess access = RequireTablet(ctx, viewer, tabletId);
    if (!MayEditTablet(ctx, viewer, access, tabletId)) {
        throw Forbidden("没有权限删除该图片");
    }
    {
        auto lock = ctx.db.Lock();
        ctx.db.Prepare("UPDATE tablet_image SET deleted = 1 WHERE id = ?").BindAll(imageId).Run();
    }
    SendOk(res, ctx, std::string(), "删除成功");
}

}  // namespace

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
