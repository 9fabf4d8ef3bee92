/*
 * Turns stored rows and request parameters into the records and checks that several handlers
 * share. Builders read through `ctx.store`, turn picture ids into URLs and fill gaps with
 * defaults, while the length check refuses bad input by throwing. The builders do not finish due
 * moving pictures themselves, so a handler calls `FinishDueDynamicJobs` before it builds records
 * with images.
 */
#include "server/handlers/Common.h"

#include <ctime>

#include "server/http/Query.h"
#include "server/http/RequestError.h"

namespace hall::server {

// `pageIndex` is required and starts at 1; `pageSize` may be left out. Page 3 of size 10 gives
// offset 20, and the largest allowed pair gives 99,999,900.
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

// Text that can't be read as a date gives a default `TimeData`, so one bad row does not fail a
// whole listing.
TimeData ParseTimeData(const std::string& json) {
    return DealJson<TimeData>(json).value_or(TimeData{});
}

std::string MomentText(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // Uses the server's time zone. The `_r` form fills a local struct instead of a shared one,
    // which matters with requests on several threads.
    localtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

void FinishDueDynamicJobs(ServerContext& ctx) {
    // Looked up outside any transaction: on almost every request nothing is due.
    for (auto [orderId, imageId] : ctx.store.movingPictures.Due(ctx.nowMs())) {
        // `Due` has already handed over its list, so finishing a job does not disturb the query
        // that found it.
        ctx.store.movingPictures.Finish(orderId, imageId);
    }
}

std::vector<ImgInfo> TabletImages(ServerContext& ctx, std::int64_t tabletId) {
    std::vector<ImgInfo> images;
    for (const ImageRow& row : ctx.store.tablets.Images(tabletId)) {
        ImgInfo image;
        image.imageId = std::to_string(row.id);
        image.imageUrl = ctx.PictureUrl(row.pictureId);
        image.width = row.width;
        image.height = row.height;
        image.type = row.type;
        image.status = row.status;
        image.isFaceDetect = row.faceDetected;
        image.isCanDynamicImage = row.canDynamic;
        image.recordId = static_cast<int32_t>(row.recordId);
        // Type 2 is a moving picture and gets a video address as well; other types leave
        // `videoUrl` unset.
        if (image.type == 2) {
            // Orders placed before clips were rendered keep showing their photo.
            auto clipId = ctx.store.movingPictures.ClipOf(row.recordId);
            image.videoUrl = clipId ? ctx.PictureUrl(*clipId)
                                    : image.imageUrl + "&motion=" + std::to_string(image.recordId);
        }
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<GoodsItem> StandingGoods(ServerContext& ctx, std::int64_t groupTabletId) {
    // One reading serves both the query and the remaining time, so an offering can't run out
    // between the two.
    std::int64_t now = ctx.NowSeconds();
    std::vector<GoodsItem> goods;
    for (const OfferingRow& row : ctx.store.offerings.Standing(groupTabletId, now)) {
        GoodsItem item;
        item.id = static_cast<int32_t>(row.itemId);
        // An item no longer in the table still stands, but with an empty name.
        const ItemRow* known = ctx.items.Find(item.id);
        item.name = known ? known->DesignName : "";
        item.x = static_cast<float>(row.x);
        item.y = static_cast<float>(row.y);
        item.z = static_cast<float>(row.z);
        // Seconds left, capped at the largest 32-bit value so that a distant expiry does not turn
        // negative in the cast.
        item.timeRemaining = static_cast<int32_t>(std::min<std::int64_t>(row.expiresAt - now, INT32_MAX));
        goods.push_back(std::move(item));
    }
    return goods;
}

std::string UserIconUrl(ServerContext& ctx, std::int64_t userId) {
    auto picture = ctx.store.users.IconPicture(userId);
    return picture ? ctx.PictureUrl(*picture) : "";
}

UserInfo UserCard(ServerContext& ctx, std::int64_t userId, std::int64_t groupId) {
    UserInfo card;
    auto row = ctx.store.users.Card(userId, groupId);
    // Without a row the card stays at its defaults, its user id included; callers get no error.
    if (!row) {
        return card;
    }
    card.userId = std::to_string(userId);
    card.userName = row->name;
    card.userType = row->userType;
    card.surname = row->surname;
    card.isFirstEnter = !row->entered;
    card.userBag = static_cast<int32_t>(row->giftUnits);
    card.userIcon = UserIconUrl(ctx, userId);
    return card;
}

bool MayEditTablet(ServerContext& ctx, const Viewer& viewer, const HallAccess& access,
                   std::int64_t tabletId) {
    // The main user is accepted first, without looking up the creator.
    return access.IsMain() || ctx.store.tablets.Creator(tabletId) == viewer.userId;
}

void RequireLength(const std::string& text, std::size_t max, const char* what, bool allowEmpty) {
    if (!allowEmpty && text.empty()) {
        throw BadRequest(std::string(what) + "不能为空");
    }
    // The limit itself is allowed. "陈德厚" counts as 3 characters, not as its 9 bytes, so it fits a
    // `max` of 3.
    if (Utf8Length(text) > max) {
        throw BadRequest(std::string(what) + "不能超过" + std::to_string(max) + "个字");
    }
}

}  // namespace hall::server
