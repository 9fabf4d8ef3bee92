/*
 * Reads and writes the tables behind top-ups, activities and recharge rewards. Pay raises two
 * figures at once: the balance by the offer's coins and recharge_total by its price; Claim later
 * compares that second figure with a tier's money. Tiers reads the same worth_claim rows that
 * Claim inserts, so a claimed tier shows as such on the next listing. Pay and Claim do their
 * checks and writes inside one Transact call, while the listings are single selects.
 */
#include "server/store/WalletStore.h"

namespace hall::server {

namespace {

// Keeps a NULL column apart from a stored 0, which a plain Int read could not promise.
std::optional<std::int64_t> OptionalInt(const Statement& s, int column) {
    return s.IsNull(column) ? std::nullopt : std::optional(s.Int(column));
}

}  // namespace

std::vector<ExchangeOffer> WalletStore::Offers() {
    auto select = m_Db.Prepare("SELECT id, price, discount, coins FROM exchange_offer ORDER BY price, id");
    std::vector<ExchangeOffer> offers;
    while (select.Step()) {
        offers.push_back({select.Int(0), select.Int(1), select.Text(2), select.Int(3)});
    }
    return offers;
}

std::optional<std::int64_t> WalletStore::Pay(std::int64_t userId, std::int64_t exchangeId, std::int64_t now) {
    // The return type is spelled out because the lambda returns both nullopt and a plain integer,
    // which could not be deduced to one type.
    return m_Db.Transact([&]() -> std::optional<std::int64_t> {
        auto offer = m_Db.Prepare("SELECT price, coins FROM exchange_offer WHERE id = ?");
        if (!offer.BindAll(exchangeId).Step()) {
            return std::nullopt;
        }
        const std::int64_t price = offer.Int(0);
        const std::int64_t coins = offer.Int(1);
        // For an offer of price 6 and coins 60, the balance grows by 60 and recharge_total by 6.
        // Swapping the first two bound values would credit the price and count the coins.
        m_Db.Prepare(
                "UPDATE app_user SET balance = balance + ?, recharge_total = recharge_total + ? WHERE id = ?")
            .BindAll(coins, price, userId)
            .Run();
        m_Db.Prepare(
                "INSERT INTO payment (user_id, exchange_id, price, coins, created_at) VALUES (?, ?, ?, ?, ?)")
            .BindAll(userId, exchangeId, price, coins, now)
            .Run();
        return coins;
    });
}

std::vector<ActivityRow> WalletStore::ActivitiesAt(std::int64_t now) {
    auto select = m_Db.Prepare(
        "SELECT id, activity_key, name, text_content, desc_picture_id, popout_picture_id, start_time, "
        "end_time, "
        "is_popout FROM activity WHERE start_time <= ? AND end_time >= ? ORDER BY id");
    // The one moment is bound to both ends, and both are inclusive: an activity from 100 to 200 is
    // listed at 100 and at 200, but not at 201.
    select.BindAll(now, now);
    std::vector<ActivityRow> activities;
    while (select.Step()) {
        activities.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3),
                              OptionalInt(select, 4), OptionalInt(select, 5), select.Int(6), select.Int(7),
                              select.Int(8) != 0});
    }
    return activities;
}

std::vector<TierRow> WalletStore::Tiers(std::int64_t userId) {
    auto select = m_Db.Prepare(
        "SELECT t.id, t.name, t.picture_id, t.money, t.worth, "
        "EXISTS (SELECT 1 FROM worth_claim c WHERE c.tier_id = t.id AND c.user_id = ?) "
        "FROM worth_tier t ORDER BY t.money, t.id");
    // The user matters only to the EXISTS column, so tiers he has not claimed are listed too, with
    // claimed false.
    select.Bind(1, userId);
    std::vector<TierRow> tiers;
    while (select.Step()) {
        tiers.push_back({select.Int(0), select.Text(1), OptionalInt(select, 2), select.Int(3), select.Int(4),
                         select.Int(5) != 0});
    }
    return tiers;
}

std::vector<TierGift> WalletStore::Gifts(std::int64_t tierId) {
    // The left join keeps a gift whose item has no picture row; its picture is then empty.
    auto select = m_Db.Prepare(
        "SELECT g.item_id, g.item_num, p.picture_id FROM worth_tier_gift g "
        "LEFT JOIN item_picture p ON p.item_id = g.item_id WHERE g.tier_id = ? ORDER BY g.item_id");
    select.Bind(1, tierId);
    std::vector<TierGift> gifts;
    while (select.Step()) {
        gifts.push_back({select.Int(0), select.Int(1), OptionalInt(select, 2)});
    }
    return gifts;
}

// An earlier claim is reported before the total is looked at. The total is compared and not used
// up, so 100 paid in reaches a tier of 50 and one of 100 alike.
ClaimOutcome WalletStore::Claim(std::int64_t userId, std::int64_t tierId, std::int64_t now) {
    return m_Db.Transact([&] {
        auto money = m_Db.Prepare("SELECT money FROM worth_tier WHERE id = ?").BindAll(tierId).ScalarInt();
        if (!money) {
            return ClaimOutcome::NoSuchTier;
        }
        if (m_Db.Prepare("SELECT 1 FROM worth_claim WHERE tier_id = ? AND user_id = ?")
                .BindAll(tierId, userId)
                .Step()) {
            return ClaimOutcome::AlreadyClaimed;
        }
        auto total =
            m_Db.Prepare("SELECT recharge_total FROM app_user WHERE id = ?").BindAll(userId).ScalarInt();
        // A user without a row counts as having paid 0. An exact match is enough: 100 reaches a
        // tier of 100, 99 does not.
        if (total.value_or(0) < *money) {
            return ClaimOutcome::NotReached;
        }
        m_Db.Prepare("INSERT INTO worth_claim (tier_id, user_id, claimed_at) VALUES (?, ?, ?)")
            .BindAll(tierId, userId, now)
            .Run();
        // Copies the tier's gifts into the user's holdings. An item already held is added up: 3
        // held and 2 given make 5.
        m_Db.Prepare(
                "INSERT INTO user_gift (user_id, item_id, item_num) SELECT ?, item_id, item_num FROM "
                "worth_tier_gift "
                "WHERE tier_id = ? ON CONFLICT (user_id, item_id) DO UPDATE SET item_num = "
                "user_gift.item_num + "
                "excluded.item_num")
            .BindAll(userId, tierId)
            .Run();
        return ClaimOutcome::Claimed;
    });
}

}  // namespace hall::server
