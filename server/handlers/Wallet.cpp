// The wallet, top-up offers and their development payment, activities and recharge rewards.
#include "server/handlers/Common.h"
#include "server/handlers/RegisterRoutes.h"
#include "server/http/Query.h"
#include "server/http/Reply.h"
#include "server/http/RequestError.h"
#include "server/http/Routes.h"

namespace hall::server {

namespace {

// These numbers go to the client as RechargeGrid's status, so changing one changes the reply.
constexpr int kTierOpen = 0;
constexpr int kTierReached = 1;
constexpr int kTierClaimed = 2;

void Wallet(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    WalletRow row = ctx.store.users.Wallet(viewer.userId);
    WalletResult wallet;
    wallet.balance = static_cast<int32_t>(row.balance);
    wallet.mobile = row.mobile;
    SendOk(res, ctx, wallet);
}

void ExchangeList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer&) {
    std::vector<ExchangeItem> offers;
    // The offers do not depend on who asks; the viewer is left unnamed for that reason.
    for (const ExchangeOffer& offer : ctx.store.wallet.Offers()) {
        // The values are positional and must stay in the order ExchangeItem expects.
        offers.push_back({static_cast<int32_t>(offer.id), static_cast<int32_t>(offer.price), offer.discount,
                          static_cast<int32_t>(offer.coins)});
    }
    SendOk(res, ctx, std::move(offers));
}

// What a host's payment would do once the money arrived: credit the coins, count the yuan.
void DevPay(ServerContext& ctx, const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
    std::int64_t exchangeId = RequireId(req, "exchangeId");
    // The user is the viewer and the client sends just the offer's id, so neither the price nor
    // the coins can be chosen by the request. An empty result means there is no such offer.
    auto coins = ctx.store.wallet.Pay(viewer.userId, exchangeId, ctx.NowSeconds());
    if (!coins) {
        throw NotFound("充值项不存在");
    }
    SendOk(res, ctx, std::to_string(*coins), "充值成功");
}

// Used for activities, tiers and gifts, whose pictures are optional: no picture gives an empty
// string.
std::string PictureUrlOf(ServerContext& ctx, const std::optional<std::int64_t>& picture) {
    return picture ? ctx.PictureUrl(*picture) : "";
}

void ActivityList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer&) {
    std::vector<TypeListResultItem> activities;
    // The current time is passed in, so the store decides which activities belong to this moment.
    for (const ActivityRow& row : ctx.store.wallet.ActivitiesAt(ctx.NowSeconds())) {
        TypeListResultItem item;
        item.id = std::to_string(row.id);
        item.activityKey = row.key;
        item.name = row.name;
        item.textContent = row.text;
        item.descUrl = PictureUrlOf(ctx, row.descPicture);
        item.popoutImg = PictureUrlOf(ctx, row.popoutPicture);
        item.startTime = static_cast<int32_t>(row.startTime);
        // An end time far in the future does not fit 32 bits: 4102444800 is sent as 2147483647,
        // where a bare cast would turn it into -192522496.
        item.endTime = static_cast<int32_t>(std::min<std::int64_t>(row.endTime, INT32_MAX));
        item.isPopout = row.popout;
        activities.push_back(std::move(item));
    }
    SendOk(res, ctx, std::move(activities));
}

// A claim outranks the total, so a claimed tier stays claimed whatever the sums are. Otherwise
// meeting the amount exactly is enough: with money 50, a total of 50 gives 1 and a total of 49
// gives 0.
int TierStatus(bool claimed, std::int64_t rechargeTotal, std::int64_t money) {
    if (claimed) {
        return kTierClaimed;
    }
    return rechargeTotal >= money ? kTierReached : kTierOpen;
}

void WorthList(ServerContext& ctx, const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
    // Read once before the loop, so all tiers in one reply are judged against the same total.
    const std::int64_t rechargeTotal = ctx.store.users.RechargeTotal(viewer.userId);
    std::vector<RechargeGrid> tiers;
    // The viewer's id is needed because whether a tier is claimed differs from user to user.
    for (const TierRow& row : ctx.store.wallet.Tiers(viewer.userId)) {
        RechargeGrid tier;
        tier.id = std::to_string(row.id);
        tier.name = row.name;
        tier.img = PictureUrlOf(ctx, row.picture);
        tier.money = static_cast<int32_t>(row.money);
        tier.worth = static_cast<int32_t>(row.worth);
        tier.status = TierStatus(row.claimed, rechargeTotal, tier.money);
        // Capped for the reply field only; the status above was worked out from the full total.
        tier.rechargeMoney = static_cast<int32_t>(std::min<std::int64_t>(rechargeTotal, INT32_MAX));
        for (const TierGift& gift : ctx.store.wallet.Gifts(row.id)) {
            // Find gives a null pointer for an item it does not know. The gift then stays in the
            // list with an empty name, keeping its units and picture.
            const ItemRow* item = ctx.items.Find(static_cast<int>(gift.itemId));
            tier.list.push_back({static_cast<int32_t>(gift.units), item ? item->DesignName : "",
                                 PictureUrlOf(ctx, gift.picture)});
        }
        tiers.push_back(std::move(tier));
    }
    SendOk(res, ctx, std::move(tiers));
}

void WorthReceive(ServerContext& ctx, const httplib::Request& req, httplib::Response& res,
                  const Viewer& viewer) {
    std::int64_t tierId = RequireId(req, "id");
    // Claim makes the decision and this handler just translates its outcome, so the status shown
    // by WorthList is not consulted. Each refusal throws, which leaves Claimed as the one listed
    // outcome that reaches SendOk.
    switch (ctx.store.wallet.Claim(viewer.userId, tierId, ctx.NowSeconds())) {
        case ClaimOutcome::NoSuchTier:
            throw NotFound("奖励不存在");
        case ClaimOutcome::AlreadyClaimed:
            throw BadRequest("奖励已领取");
        case ClaimOutcome::NotReached:
            throw BadRequest("累计充值未达到领取条件");
        case ClaimOutcome::Claimed:
            break;
    }
    SendOk(res, ctx, std::string("领取成功"), "领取成功");
}

}  // namespace

void RegisterWalletRoutes(Router& http, ServerContext& ctx) {
    http.Get("/game/wallet", WithViewer(ctx, Wallet));
    http.Get("/game/wallet/exchange/list", WithViewer(ctx, ExchangeList));
    // Decided once, at registration: with the flag off the path is never registered, so no check
    // is needed inside DevPay.
    if (ctx.devEndpoints) {
        http.Post("/dev/pay", WithViewer(ctx, DevPay));
    }
    http.Get("/game/activity/type/list", WithViewer(ctx, ActivityList));
    http.Get("/game/worth/list", WithViewer(ctx, WorthList));
    http.Get("/game/worth/receive", WithViewer(ctx, WorthReceive));
}

}  // namespace hall::server
