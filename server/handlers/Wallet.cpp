// The wallet, top-up offers and their development payment, activities and recharge rewards.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

constexpr int kTierOpen = 0;
constexpr int kTierReached = 1;
constexpr int kTierClaimed = 2;

void Wallet(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    auto select = ctx.db.Prepare("SELECT balance, mobile FROM app_user WHERE id = ?");
    select.Bind(1, viewer.userId);
    WalletResult wallet;
    if (select.Step()) {
        wallet.balance = static_cast<int32_t>(select.Int(0));
        wallet.mobile = select.Text(1);
    }
    SendOk(res, ctx, wallet);
}

void ExchangeList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer&) {
    auto select = ctx.db.Prepare("SELECT id, price, discount, coins FROM exchange_offer ORDER BY price, id");
    std::vector<ExchangeItem> offers;
    while (select.Step()) {
        offers.push_back({static_cast<int32_t>(select.Int(0)), static_cast<int32_t>(select.Int(1)),
                          select.Text(2), static_cast<int32_t>(select.Int(3))});
    }
    SendOk(res, ctx, std::move(offers));
}

// What a host's payment would do once the money arrived: credit the coins, count the yuan.
void DevPay(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t exchangeId = RequireId(req, "exchangeId");
    std::int64_t coins = ctx.db.Transact([&] {
        auto offer = ctx.db.Prepare("SELECT price, coins FROM exchange_offer WHERE id = ?");
        offer.Bind(1, exchangeId);
        if (!offer.Step()) {
            throw NotFound("充值项不存在");
        }
        std::int64_t price = offer.Int(0);
        std::int64_t credit = offer.Int(1);
        ctx.db
            .Prepare(
                "UPDATE app_user SET balance = balance + ?, recharge_total = recharge_total + ? WHERE id = ?")
            .BindAll(credit, price, viewer.userId)
            .Run();
        ctx.db
            .Prepare(
                "INSERT INTO payment (user_id, exchange_id, price, coins, created_at) VALUES (?, ?, ?, ?, ?)")
            .BindAll(viewer.userId, exchangeId, price, credit, ctx.NowSeconds())
            .Run();
        return credit;
    });
    SendOk(res, ctx, std::to_string(coins), "充值成功");
}

void ActivityList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer&) {
    auto select = ctx.db.Prepare(
        "SELECT id, activity_key, name, text_content, desc_picture_id, popout_picture_id, start_time, "
        "end_time, "
        "is_popout FROM activity WHERE start_time <= ? AND end_time >= ? ORDER BY id");
    std::int64_t now = ctx.NowSeconds();
    select.BindAll(now, now);
    std::vector<TypeListResultItem> activities;
    while (select.Step()) {
        TypeListResultItem item;
        item.id = std::to_string(select.Int(0));
        item.activityKey = select.Text(1);
        item.name = select.Text(2);
        item.textContent = select.Text(3);
        item.descUrl = select.IsNull(4) ? "" : ctx.PictureUrl(select.Int(4));
        item.popoutImg = select.IsNull(5) ? "" : ctx.PictureUrl(select.Int(5));
        item.startTime = static_cast<int32_t>(select.Int(6));
        item.endTime = static_cast<int32_t>(std::min<std::int64_t>(select.Int(7), INT32_MAX));
        item.isPopout = select.Int(8) != 0;
        activities.push_back(std::move(item));
    }
    SendOk(res, ctx, std::move(activities));
}

int TierStatus(bool claimed, std::int64_t rechargeTotal, std::int64_t money) {
    if (claimed) {
        return kTierClaimed;
    }
    return rechargeTotal >= money ? kTierReached : kTierOpen;
}

void WorthList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    auto total = ctx.db.Prepare("SELECT recharge_total FROM app_user WHERE id = ?");
    total.Bind(1, viewer.userId);
    std::int64_t rechargeTotal = total.ScalarInt().value_or(0);
    auto select = ctx.db.Prepare(
        "SELECT t.id, t.name, t.picture_id, t.money, t.worth, "
        "EXISTS (SELECT 1 FROM worth_claim c WHERE c.tier_id = t.id AND c.user_id = ?) "
        "FROM worth_tier t ORDER BY t.money, t.id");
    select.Bind(1, viewer.userId);
    std::vector<RechargeGrid> tiers;
    while (select.Step()) {
        RechargeGrid tier;
        tier.id = std::to_string(select.Int(0));
        tier.name = select.Text(1);
        tier.img = select.IsNull(2) ? "" : ctx.PictureUrl(select.Int(2));
        tier.money = static_cast<int32_t>(select.Int(3));
        tier.worth = static_cast<int32_t>(select.Int(4));
        tier.status = TierStatus(select.Int(5) != 0, rechargeTotal, tier.money);
        tier.rechargeMoney = static_cast<int32_t>(std::min<std::int64_t>(rechargeTotal, INT32_MAX));
        tiers.push_back(std::move(tier));
    }
    for (RechargeGrid& tier : tiers) {
        auto gifts = ctx.db.Prepare(
            "SELECT g.item_id, g.item_num, p.picture_id FROM worth_tier_gift g "
            "LEFT JOIN item_picture p ON p.item_id = g.item_id WHERE g.tier_id = ? ORDER BY g.item_id");
        gifts.Bind(1, std::stoll(tier.id));
        while (gifts.Step()) {
            const ItemRow* row = ctx.items.Find(static_cast<int>(gifts.Int(0)));
            tier.list.push_back({static_cast<int32_t>(gifts.Int(1)), row ? row->DesignName : "",
                                 gifts.IsNull(2) ? "" : ctx.PictureUrl(gifts.Int(2))});
        }
    }
    SendOk(res, ctx, std::move(tiers));
}

// One claim: the level reached and not yet claimed, its gifts added to the user's.
void ClaimTier(ServerContext& ctx, const Viewer& viewer, std::int64_t tierId) {
    auto tier = ctx.db.Prepare("SELECT money FROM worth_tier WHERE id = ?");
    tier.Bind(1, tierId);
    auto money = tier.ScalarInt();
    if (!money) {
        throw NotFound("奖励不存在");
    }
    auto total = ctx.db.Prepare("SELECT recharge_total FROM app_user WHERE id = ?");
    total.Bind(1, viewer.userId);
    auto claimed = ctx.db.Prepare("SELECT 1 FROM worth_claim WHERE tier_id = ? AND user_id = ?");
    claimed.BindAll(tierId, viewer.userId);
    int status = TierStatus(claimed.Step(), total.ScalarInt().value_or(0), *money);
    if (status == kTierClaimed) {
        throw BadRequest("奖励已领取");
    }
    if (status == kTierOpen) {
        throw BadRequest("累计充值未达到领取条件");
    }
    ctx.db.Prepare("INSERT INTO worth_claim (tier_id, user_id, claimed_at) VALUES (?, ?, ?)")
        .BindAll(tierId, viewer.userId, ctx.NowSeconds())
        .Run();
    ctx.db
        .Prepare(
            "INSERT INTO user_gift (user_id, item_id, item_num) SELECT ?, item_id, item_num FROM "
            "worth_tier_gift "
            "WHERE tier_id = ? ON CONFLICT (user_id, item_id) DO UPDATE SET item_num = user_gift.item_num + "
            "excluded.item_num")
        .BindAll(viewer.userId, tierId)
        .Run();
}

void WorthReceive(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                  const Viewer& viewer) {
    std::int64_t tierId = RequireId(req, "id");
    ctx.db.Transact([&] { ClaimTier(ctx, viewer, tierId); });
    SendOk(res, ctx, std::string("领取成功"), "领取成功");
}

}  // namespace

void RegisterWalletRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/wallet", WithViewer(ctx, Wallet));
    http.Get("/game/wallet/exchange/list", WithViewer(ctx, ExchangeList));
    if (ctx.devEndpoints) {
        http.Post("/dev/pay", WithViewer(ctx, DevPay));
    }
    http.Get("/game/activity/type/list", WithViewer(ctx, ActivityList));
    http.Get("/game/worth/list", WithViewer(ctx, WorthList));
    http.Get("/game/worth/receive", WithViewer(ctx, WorthReceive));
}

}  // namespace hall::server
