/*
 * Sells offerings, places them at group tablets and reports them to the feed. Buy takes payment in
 * coins or gift units, records a purchase row, and then either lengthens an offering or places a
 * new one, which Standing lists until it expires. The purchase row is also the queue for the feed:
 * Publish picks up those with pushed = 0, writes a message for each and sets the flag.
 */
#include "server/store/OfferingStore.h"

namespace hall::server {

// An offering that expires exactly at `now` is no longer listed. Buy uses the same comparison, so
// it never extends an offering that this list has dropped.
std::vector<OfferingRow> OfferingStore::Standing(std::int64_t groupTabletId, std::int64_t now) {
    auto select = m_Db.Prepare(
        "SELECT item_id, x, y, z, expires_at FROM offering WHERE group_tablet_id = ? AND expires_at > ? "
        "ORDER BY id");
    select.BindAll(groupTabletId, now);
    std::vector<OfferingRow> rows;
    while (select.Step()) {
        rows.push_back({select.Int(0), select.Real(1), select.Real(2), select.Real(3), select.Int(4)});
    }
    return rows;
}

PurchaseOutcome OfferingStore::Buy(const PurchaseOrder& p) {
    return m_Db.Transact([&] {
        if (p.gift) {
            auto units = m_Db.Prepare("SELECT item_num FROM user_gift WHERE user_id = ? AND item_id = ?");
            // A user without a row for the item counts as holding zero units. The refusal comes
            // before any write, as does the one for coins below.
            if (units.BindAll(p.userId, p.itemId).ScalarInt().value_or(0) < p.count) {
                return PurchaseOutcome::ShortGifts;
            }
            m_Db.Prepare("UPDATE user_gift SET item_num = item_num - ? WHERE user_id = ? AND item_id = ?")
                .BindAll(p.count, p.userId, p.itemId)
                .Run();
        } else {
            auto balance = m_Db.Prepare("SELECT balance FROM app_user WHERE id = ?");
            if (balance.BindAll(p.userId).ScalarInt().value_or(0) < p.cost) {
                return PurchaseOutcome::ShortBalance;
            }
            m_Db.Prepare("UPDATE app_user SET balance = balance - ? WHERE id = ?")
                .BindAll(p.cost, p.userId)
                .Run();
        }
        // `days` is only recorded here; how long the offering stands is decided by `seconds`.
        m_Db.Prepare(
                "INSERT INTO purchase (group_tablet_id, user_id, item_id, item_type, count, days, cost, "
                "paid_with, "
                "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .BindAll(p.groupTabletId, p.userId, p.itemId, p.itemType, p.count, p.days, p.cost,
                     p.gift ? "GIFT" : "BUY", p.now)
            .Run();
        bool extended = false;
        if (p.extendsStanding) {
            // Time is added to the old expiry, not to `now`: with expires_at 1000, now 900 and
            // seconds 600 it becomes 1600, not 1500. The order's position and target are not used
            // in this case.
            m_Db.Prepare(
                    "UPDATE offering SET expires_at = expires_at + ? "
                    "WHERE group_tablet_id = ? AND item_id = ? AND expires_at > ?")
                .BindAll(p.seconds, p.groupTabletId, p.itemId, p.now)
                .Run();
            extended = m_Db.Changes() > 0;
        }
        // Reached also when an extension found nothing standing, so a lamp that has burnt out gets
        // a new row running from `now`.
        if (!extended) {
            m_Db.Prepare(
                    "INSERT INTO offering (group_tablet_id, item_id, x, y, z, target, expires_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)")
                .BindAll(p.groupTabletId, p.itemId, p.x, p.y, p.z, p.target, p.now + p.seconds)
                .Run();
        }
        return PurchaseOutcome::Done;
    });
}

std::vector<std::pair<std::int64_t, std::int64_t>> OfferingStore::Gifts(std::int64_t userId) {
    auto select = m_Db.Prepare(
        "SELECT item_id, item_num FROM user_gift WHERE user_id = ? AND item_num > 0 ORDER BY item_id");
    select.Bind(1, userId);
    std::vector<std::pair<std::int64_t, std::int64_t>> gifts;
    while (select.Step()) {
        gifts.emplace_back(select.Int(0), select.Int(1));
    }
    return gifts;
}

int OfferingStore::Publish(std::int64_t hallId, std::int64_t groupTabletId, std::int64_t userId,
                           std::int64_t now,
                           const std::function<std::string(const PendingPurchase&)>& lineOf) {
    return m_Db.Transact([&] {
        // The rows are gathered before the loop below changes `pushed`, the very column this query
        // filters on.
        auto select = m_Db.Prepare(
            "SELECT id, item_id, count FROM purchase WHERE group_tablet_id = ? AND user_id = ? AND pushed = "
            "0 "
            "ORDER BY id");
        select.BindAll(groupTabletId, userId);
        std::vector<PendingPurchase> pending;
        while (select.Step()) {
            pending.push_back({select.Int(0), select.Int(1), select.Int(2)});
        }
        for (const PendingPurchase& purchase : pending) {
            m_Db.Prepare(
                    "INSERT INTO worship_message (hall_id, group_tablet_id, user_id, item_name, created_at) "
                    "VALUES (?, ?, ?, ?, ?)")
                .BindAll(hallId, groupTabletId, userId, lineOf(purchase), now)
                .Run();
            // Marked in the same transaction as its message, so a purchase is not told twice:
            // after a call that answers 3, the next one answers 0 unless something was bought in
            // between.
            m_Db.Prepare("UPDATE purchase SET pushed = 1 WHERE id = ?").BindAll(purchase.id).Run();
        }
        return static_cast<int>(pending.size());
    });
}

}  // namespace hall::server
