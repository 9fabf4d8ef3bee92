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
        return count * days * unit;
    }
    // How long it stands: a lamp all its units' days, a fire offering as long as it burns.
    std::int64_t Seconds() const {
        if (item->Type == kItemTypeLamp) {
            return count * days * kSecondsPerDay;
        }
        if (item->Type == kItemTypeFire) {
            return item->Cont > 0 ? item->Cont : kDefaultFireSeconds;
        }
        return days * kSecondsPerDay;
    }
};

Purchase ReadPurchase(ServerContext& ctx, const httplib::Request& req) {
    Purchase p;
    p.count = RequireInt(req, "byCount", 1, kMaxCount);
    std::string type = OptionalText(req, "type", "BUY");
    if (type != "BUY" && type != "GIFT") {
        throw BadRequest("参数type只能是BUY或GIFT");
    }
    p.gift = type == "GIFT";
    p.days = OptionalInt(req, "days", 1, 1, kMaxDays);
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

void Buy(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    Purchase p = ReadPurchase(ctx, req);
    RequireGroupTablet(ctx, viewer, p.groupTabletId);
    std::int64_t now = ctx.NowSeconds();
    std::int64_t cost = p.gift ? 0 : p.Cost();
    // Charge, purchase and placement commit together or not at all.
    ctx.db.Transact([&] {
        if (p.gift) {
            auto units = ctx.db.Prepare("SELECT item_num FROM user_gift WHERE user_id = ? AND item_id = ?");
            units.BindAll(viewer.userId, p.item->Id);
            if (units.ScalarInt().value_or(0) < p.count) {
                throw RequestError(kCodeShortBalance, "赠品数量不足");
            }
            ctx.db.Prepare("UPDATE user_gift SET item_num = item_num - ? WHERE user_id = ? AND item_id = ?")
                .BindAll(p.count, viewer.userId, p.item->Id)
                .Run();
        } else {
            auto balance = ctx.db.Prepare("SELECT balance FROM app_user WHERE id = ?");
            balance.Bind(1, viewer.userId);
            if (balance.ScalarInt().value_or(0) < cost) {
                throw RequestError(kCodeShortBalance, "思念币余额不足，请先充值");
            }
            ctx.db.Prepare("UPDATE app_user SET balance = balance - ? WHERE id = ?")
                .BindAll(cost, viewer.userId)
                .Run();
        }
        ctx.db
            .Prepare(
                "INSERT INTO purchase (group_tablet_id, user_id, item_id, item_type, count, days, cost, "
                "paid_with, "
                "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .BindAll(p.groupTabletId, viewer.userId, p.item->Id, p.item->Type, p.count, p.days, cost,
                     p.gift ? "GIFT" : "BUY", now)
            .Run();
        bool extended = false;
        if (p.item->Type == kItemTypeLamp) {
            // A lamp already burning here burns longer: its seconds add up.
            auto lamp = ctx.db.Prepare(
                "UPDATE offering SET expires_at = expires_at + ? "
                "WHERE group_tablet_id = ? AND item_id = ? AND expires_at > ?");
            lamp.BindAll(p.Seconds(), p.groupTabletId, p.item->Id, now).Run();
            extended = ctx.db.Changes() > 0;
        }
        if (!extended) {
            ctx.db
                .Prepare(
                    "INSERT INTO offering (group_tablet_id, item_id, x, y, z, target, expires_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)")
                .BindAll(p.groupTabletId, p.item->Id, p.x, p.y, p.z, p.target, now + p.Seconds())
                .Run();
        }
    });
    SendOk(res, ctx, std::string(), p.gift ? "赠送成功" : "购买成功");
}

void GiftList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    std::map<int, GiftListResultItem> byType;
    {
        auto select = ctx.db.Prepare(
            "SELECT item_id, item_num FROM user_gift WHERE user_id = ? AND item_num > 0 ORDER BY item_id");
        select.Bind(1, viewer.userId);
        while (select.Step()) {
            const ItemRow* row = ctx.items.Find(static_cast<int>(select.Int(0)));
            if (!row) {
                continue;
            }
            GiftListResultItem& bucket = byType[row->Type];
            bucket.type = row->Type;
            bucket.items.push_back({row->Id, static_cast<int32_t>(select.Int(1))});
        }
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
    const int published = ctx.db.Transact([&] {
        int count = 0;
        auto pending = ctx.db.Prepare(
            "SELECT id, item_id, count FROM purchase WHERE group_tablet_id = ? AND user_id = ? AND pushed = "
            "0 "
            "ORDER BY id");
        pending.BindAll(groupTabletId, viewer.userId);
        std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> rows;
        while (pending.Step()) {
            rows.emplace_back(pending.Int(0), pending.Int(1), pending.Int(2));
        }
        for (auto [purchaseId, itemId, count] : rows) {
            const ItemRow* row = ctx.items.Find(static_cast<int>(itemId));
            std::string name = row ? row->DesignName : "供品";
            if (count > 1) {
                name += "x" + std::to_string(count);
            }
            ctx.db
                .Prepare(
                    "INSERT INTO worship_message (hall_id, group_tablet_id, user_id, item_name, created_at) "
                    "VALUES (?, ?, ?, ?, ?)")
                .BindAll(access.hallId, groupTabletId, viewer.userId, name, ctx.NowSeconds())
                .Run();
            ctx.db.Prepare("UPDATE purchase SET pushed = 1 WHERE id = ?").BindAll(purchaseId).Run();
            ++count;
        }
        return count;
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
