#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

struct ExchangeOffer {
    std::int64_t id = 0;
    std::int64_t price = 0;
    std::string discount;
    std::int64_t coins = 0;
};

struct ActivityRow {
    std::int64_t id = 0;
    std::string key;
    std::string name;
    std::string text;
    std::optional<std::int64_t> descPicture;
    std::optional<std::int64_t> popoutPicture;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    bool popout = false;
};

// A recharge reward level: reached when the yuan paid in all come to `money`.
struct TierRow {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::int64_t> picture;
    std::int64_t money = 0;
    std::int64_t worth = 0;
    bool claimed = false;
};

struct TierGift {
    std::int64_t itemId = 0;
    std::int64_t units = 0;
    std::optional<std::int64_t> picture;
};

enum class ClaimOutcome { Claimed, NoSuchTier, AlreadyClaimed, NotReached };

// Coins in (top-up offers and payments) and the rewards of what was paid.
class WalletStore {
public:
    explicit WalletStore(Database& db) : m_Db(db) {}

    std::vector<ExchangeOffer> Offers();
    // Credits the offer's coins and counts its yuan, with the payment's record; nothing when there
    // is no such offer. Answers the coins.
    std::optional<std::int64_t> Pay(std::int64_t userId, std::int64_t exchangeId, std::int64_t now);

    std::vector<ActivityRow> ActivitiesAt(std::int64_t now);
    std::vector<TierRow> Tiers(std::int64_t userId);
    std::vector<TierGift> Gifts(std::int64_t tierId);
    // A reached level not claimed before: marked claimed, its gifts added to the user's.
    ClaimOutcome Claim(std::int64_t userId, std::int64_t tierId, std::int64_t now);

private:
    Database& m_Db;
};

}  // namespace hall::server
