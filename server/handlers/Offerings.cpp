// Offerings: buying or giving items to a group tablet, the gifts a user holds, and publishing
// what was offered to the worship feed.
#include <map>

#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMaxCount = 999;
constexpr std::int64_t kMaxDays = 3650;
constexpr std::int64_t kDefaultFireSeconds = 60;

// One purchase as asked for. The item pointer is borrowed from ctx.items and must be set before
// Cost or Seconds is called, since both read through it; ReadPurchase throws rather than return it
// null.
struct Purchase {
    std::int64_t count = 1;
    std::int64_t days = 1;
    bool gift = false;
    const ItemRow* item = nullptr;
    std::int64_t groupTabletId = 0;
    std::int64_t target = 2;
    double x = 0, y = 0, z = 0;

    // A lamp costs per unit whatever its days; a fire offering per unit; anything else per unit and day.
    std::int64_t Cost() const {
        std::int64_t unit = item->BuyPrice;
        if (item->Type == kItemTypeLamp || item->Type == kItemTypeFire) {
            return count * unit;
        }
        // With 3 units, 10 days and a unit price of 20 this gives 600, where a lamp or fire
        // offering costs 60.
        return count * days * unit;
    }
    // How long it stands: a lamp all its units' days, a fire offering as long as it burns.
    std::int64_t Seconds() const {
        if (item->Type == kItemTypeLamp) {
            return count * days * kSecondsPerDay;
        }
        if (item->Type == kItemTypeFire) {
            // Neither count nor days lengthens a fire offering; an item whose Cont is zero or
            // negative burns 60 seconds.
            return item->Cont > 0 ? item->Cont : kDefaultFireSeconds;
        }
        // The count raises the cost but not the time: 3 units for 10 days stand 864000 seconds,
        // where a lamp would get 2592000.
        return days * kSecondsPerDay;
    }
};

// Turns the request into a Purchase or throws at the first bad parameter. Access to the tablet is
// not checked here; Buy does that next.
Purchase ReadPurchase(ServerContext& ctx, const httplib::Request& req) {
    Purchase p;
    p.count = RequireInt(req, "byCount", 1, kMaxCount);
    std::string type = OptionalText(req, "type", "BUY");
    if (type != "BUY" && type != "GIFT") {
        throw BadRequest("参数type只能是BUY或GIFT");
    }
    p.gift = type == "GIFT";
    p.days = OptionalInt(req, "days", 1, 1, kMaxDays);
    // The upper bound keeps the id within int, so the cast for the lookup cannot change it.
    std::int64_t itemId = RequireInt(req, "itemId", 1, INT32_MAX);
    p.item = ctx.items.Find(static_cast<int>(itemId));
    if (!p.item) {
        throw BadRequest("物品不存在");
    }
    p.groupTabletId = RequireId(req, "groupTabletId");
    p.target = OptionalInt(req, "target", 2, 0, 9);
    p.x = OptionalFloat(req, "x", 0);
    p.y = OptionalFloat(req, "y", 0);
    p.z = OptionalFloat(req, "z", 0);
    return p;
}

// Checks the request, then the viewer's access to the tablet, and only then hands the store a
// complete order. The store decides whether the user has enough and reports it as an outcome.
void Buy(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    Purchase p = ReadPurchase(ctx, req);
    RequireGroupTablet(ctx, viewer, p.groupTabletId);
    PurchaseOrder order;
    order.userId = viewer.userId;
    order.groupTabletId = p.groupTabletId;
    order.itemId = p.item->Id;
    order.itemType = p.item->Type;
    order.count = p.count;
    order.days = p.days;
    // A gift costs nothing; the gift flag goes along so that the store can answer with a shortage
    // of gifts instead of one of balance.
    order.cost = p.gift ? 0 : p.Cost();
    order.gift = p.gift;
    // A lamp already burning here burns longer: its seconds add up.
    order.extendsStanding = p.item->Type == kItemTypeLamp;
    order.seconds = p.Seconds();
    order.target = p.target;
    order.x = p.x;
    order.y = p.y;
    order.z = p.z;
    order.now = ctx.NowSeconds();
    // Both shortages carry the same code and differ only in their message. Each throws, so the
    // success answer is reached on Done alone.
    switch (ctx.store.offerings.Buy(order)) {
        case PurchaseOutcome::ShortGifts:
            throw RequestError(kCodeShortBalance, "赠品数量不足");
        case PurchaseOutcome::ShortBalance:
            throw RequestError(kCodeShortBalance, "思念币余额不足，请先充值");
        case PurchaseOutcome::Done:
            break;
    }
    SendOk(res, ctx, std::string(), p.gift ? "赠送成功" : "购买成功");
}

// Groups the user's gifts by item type. The map keeps the types in ascending order, and a type
// with no listed gift gets no entry at all.
void GiftList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    std::map<int, GiftListResultItem> byType;
    for (auto [itemId, units] : ctx.store.offerings.Gifts(viewer.userId)) {
        const ItemRow* row = ctx.items.Find(static_cast<int>(itemId));
        // A gift whose item is not in the item table has no type to be grouped under, so it is
        // left out.
        if (!row) {
            continue;
        }
        GiftListResultItem& bucket = byType[row->Type];
        bucket.type = row->Type;
        bucket.items.push_back({row->Id, static_cast<int32_t>(units)});
    }
    std::vector<GiftListResultItem> result;
    for (auto& [type, bucket] : byType) {
        result.push_back(std::move(bucket));
    }
    SendOk(res, ctx, std::move(result));
}

void PushWorshipMessage(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                        const Viewer& viewer) {
    std::int64_t groupTabletId = RequireId(req, "groupTabletId");
    HallAccess access = RequireGroupTablet(ctx, viewer, groupTabletId);
    // The store picks the pending purchases and calls back for the name of each, which keeps the
    // item table out of the store. The number published goes back to the client as text.
    const int published = ctx.store.offerings.Publish(
        access.hallId, groupTabletId, viewer.userId, ctx.NowSeconds(),
        [&ctx](const PendingPurchase& purchase) {
            const ItemRow* row = ctx.items.Find(static_cast<int>(purchase.itemId));
            // An unknown item is still published, under a general word for an offering. A count of
            // 3 appends "x3"; a single unit shows the bare name.
            std::string name = row ? row->DesignName : "供品";
            if (purchase.count > 1) {
                name += "x" + std::to_string(purchase.count);
            }
            return name;
        });
    SendOk(res, ctx, std::to_string(published), "发布成功");
}

}  // namespace

void RegisterOfferingRoutes(Router& http, ServerContext& ctx) {
    http.Post("/game/group/tablet/buy", WithViewer(ctx, Buy));
    http.Get("/game/gift/list", WithViewer(ctx, GiftList));
    http.Post("/game/group/tablet/push/worship/message", WithViewer(ctx, PushWorshipMessage));
}

}  // namespace hall::server
