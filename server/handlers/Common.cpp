#include "server/handlers/Common.h"

#include <ctime>

#include "server/db/Database.h"
#include "server/http/Query.h"
#include "server/http/RequestError.h"
#include "server/pictures/MovingPicture.h"

namespace hall::server {

PageRequest ReadPage(const httplib::Request& req, std::int64_t defaultSize) {
    PageRequest page;
    page.index = RequireInt(req, "pageIndex", 1, 1000000);
    page.size = OptionalInt(req, "pageSize", defaultSize, 1, kMaxPageSize);
    return page;
}

std::string DateText(const TimeData& date) {
    if (date.type == 1) {
        return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
    }
    return date.value;
}

TimeData ParseTimeData(const std::string& json) {
    return DealJson<TimeData>(json).value_or(TimeData{});
}

std::string MomentText(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

void FinishDueDynamicJobs(ServerContext& ctx) {
    // Looked up without the write lock: on almost every request nothing is due.
    auto due = ctx.db.Prepare("SELECT id, image_id FROM dynamic_job WHERE finished = 0 AND done_at_ms <= ?");
    due.Bind(1, ctx.nowMs());
    std::vector<std::pair<std::int64_t, std::int64_t>> jobs;
    while (due.Step()) {
        jobs.emplace_back(due.Int(0), due.Int(1));
    }
    for (auto [jobId, imageId] : jobs) {
        ctx.db.Transact([&ctx, jobId, imageId] {
            // Another request may have finished it since the look-up: only one of them adds the picture.
            ctx.db.Prepare("UPDATE dynamic_job SET finished = 1 WHERE id = ? AND finished = 0")
                .BindAll(jobId)
                .Run();
            if (ctx.db.Changes() == 0) {
                return;
            }
            // The moving picture stands right after its photo and shows the photo as its still.
            ctx.db
                .Prepare(
                    "INSERT INTO tablet_image (tablet_id, picture_id, type, status, face_detected, "
                    "can_dynamic, record_id) SELECT tablet_id, picture_id, 2, 0, 1, 0, ? FROM tablet_image "
                    "WHERE id = ?")
                .BindAll(jobId, imageId)
                .Run();
            ctx.db.Prepare("UPDATE tablet_image SET status = 0 WHERE id = ?").BindAll(imageId).Run();
        });
    }
}

std::vector<ImgInfo> TabletImages(ServerContext& ctx, std::int64_t tabletId) {
    auto select = ctx.db.Prepare(
        "SELECT i.id, i.picture_id, p.width, p.height, i.type, i.status, i.face_detected, i.can_dynamic, "
        "i.record_id FROM tablet_image i JOIN picture p ON p.id = i.picture_id "
        "WHERE i.tablet_id = ? AND i.deleted = 0 ORDER BY i.id");
    select.Bind(1, tabletId);
    std::vector<ImgInfo> images;
    while (select.Step()) {
        ImgInfo image;
        image.imageId = std::to_string(select.Int(0));
        image.imageUrl = ctx.PictureUrl(select.Int(1));
        image.width = static_cast<int32_t>(select.Int(2));
        image.height = static_cast<int32_t>(select.Int(3));
        image.type = static_cast<int32_t>(select.Int(4));
        image.status = static_cast<int32_t>(select.Int(5));
        image.isFaceDetect = select.Int(6) != 0;
        image.isCanDynamicImage = select.Int(7) != 0;
        image.recordId = static_cast<int32_t>(select.Int(8));
        if (image.type == 2) {
            // Orders placed before clips were rendered keep showing their photo.
            auto clipId = MovingPictureClipId(ctx.db, image.recordId);
            image.videoUrl = clipId ? ctx.PictureUrl(*clipId)
                                    : image.imageUrl + "&motion=" + std::to_string(image.recordId);
        }
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<GoodsItem> StandingGoods(ServerContext& ctx, std::int64_t groupTabletId) {
    std::int64_t now = ctx.NowSeconds();
    auto select = ctx.db.Prepare(
        "SELECT item_id, x, y, z, expires_at FROM offering WHERE group_tablet_id = ? AND expires_at > ? "
        "ORDER BY id");
    select.BindAll(groupTabletId, now);
    std::vector<GoodsItem> goods;
    while (select.Step()) {
        GoodsItem item;
        item.id = static_cast<int32_t>(select.Int(0));
        const ItemRow* row = ctx.items.Find(item.id);
        item.name = row ? row->DesignName : "";
        item.x = static_cast<float>(select.Real(1));
        item.y = static_cast<float>(select.Real(2));
        item.z = static_cast<float>(select.Real(3));
        std::int64_t remaining = select.Int(4) - now;
        item.timeRemaining = static_cast<int32_t>(std::min<std::int64_t>(remaining, INT32_MAX));
        goods.push_back(std::move(item));
    }
    return goods;
}

std::string UserIconUrl(ServerContext& ctx, std::int64_t userId) {
    auto select = ctx.db.Prepare("SELECT icon_picture_id FROM app_user WHERE id = ?");
    select.Bind(1, userId);
    if (!select.Step() || select.IsNull(0)) {
        return "";
    }
    return ctx.PictureUrl(select.Int(0));
}

UserInfo UserCard(ServerContext& ctx, std::int64_t userId, std::int64_t groupId) {
    auto select = ctx.db.Prepare(
        "SELECT u.name, m.user_type, g.surname, u.entered, "
        "(SELECT COALESCE(SUM(item_num), 0) FROM user_gift WHERE user_id = u.id) "
        "FROM app_user u JOIN group_member m ON m.user_id = u.id AND m.group_id = ? "
        "JOIN family_group g ON g.id = m.group_id WHERE u.id = ?");
    select.BindAll(groupId, userId);
    UserInfo card;
    if (!select.Step()) {
        return card;
    }
    card.userId = std::to_string(userId);
    card.userName = select.Text(0);
    card.userType = static_cast<int32_t>(select.Int(1));
    card.surname = select.Text(2);
    card.isFirstEnter = select.Int(3) == 0;
    card.userBag = static_cast<int32_t>(select.Int(4));
    card.userIcon = UserIconUrl(ctx, userId);
    return card;
}

bool MayEditTablet(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                   std::int64_t tabletId) {
    if (access.IsMain()) {
        return true;
    }
    auto select = ctx.db.Prepare("SELECT creator_user_id FROM tablet WHERE id = ?");
    select.Bind(1, tabletId);
    return select.Step() && select.Int(0) == viewer.userId;
}

std::vector<std::int64_t> GroupTabletMembers(ServerContext& ctx, std::int64_t groupTabletId) {
    auto select = ctx.db.Prepare(
        "SELECT tablet_id FROM group_tablet_member WHERE group_tablet_id = ? ORDER BY position");
    select.Bind(1, groupTabletId);
    std::vector<std::int64_t> ids;
    while (select.Step()) {
        ids.push_back(select.Int(0));
    }
    return ids;
}

void RequireLength(const std::string& text, std::size_t max, const char* what, bool allowEmpty) {
    if (!allowEmpty && text.empty()) {
        throw BadRequest(std::string(what) + "不能为空");
    }
    if (Utf8Length(text) > max) {
        throw BadRequest(std::string(what) + "不能超过" + std::to_string(max) + "个字");
    }
}

}  // namespace hall::server
