#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

// An offering standing at a group tablet.
struct OfferingRow {
    std::int64_t itemId = 0;
    double x = 0, y = 0, z = 0;
    std::int64_t expiresAt = 0;
};

// A purchase (or a gift given from the units a user holds) as the shop prices it.
struct PurchaseOrder {
    std::int64_t userId = 0;
    std::int64_t groupTabletId = 0;
    std::int64_t itemId = 0;
    int itemType = 0;
    std::int64_t count = 1;
    std::int64_t days = 1;
    // Coins charged; zero for a gift.
    std::int64_t cost = 0;
    bool gift = false;
    // A lamp already burning at the group tablet burns `seconds` longer instead of a second one.
    bool extendsStanding = false;
    std::int64_t seconds = 0;
    std::int64_t target = 2;
    double x = 0, y = 0, z = 0;
    std::int64_t now = 0;
};

enum class PurchaseOutcome { Done, ShortBalance, ShortGifts };

// A purchase not yet told to the feed.
struct PendingPurchase {
    std::int64_t id = 0;
    std::int64_t itemId = 0;
    std::int64_t count = 0;
};

class OfferingStore {
public:
    explicit OfferingStore(Database& db) : m_Db(db) {}

    std::vector<OfferingRow> Standing(std::int64_t groupTabletId, std::int64_t now);
    // The charge (or the gift units), the purchase and the placement, in one transaction.
    PurchaseOutcome Buy(const PurchaseOrder& order);
    // (item, units) of the gifts a user holds.
    std::vector<std::pair<std::int64_t, std::int64_t>> Gifts(std::int64_t userId);
    // Turns the user's purchases at a group tablet not yet told into feed lines named by `lineOf`;
    // answers how many.
    int Publish(std::int64_t hallId, std::int64_t groupTabletId, std::int64_t userId, std::int64_t now,
                const std::function<std::string(const PendingPurchase&)>& lineOf);

private:
    Database& m_Db;
};

}  // namespace hall::server
