#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/db/Database.h"

namespace hall::server {

// A user as a group's member sees him.
struct UserCardRow {
    std::string name;
    int userType = 0;
    std::string surname;
    bool entered = false;
    // Gift units held, of every item.
    std::int64_t giftUnits = 0;
};

struct WalletRow {
    std::int64_t balance = 0;
    std::string mobile;
};

// Whether the first moving picture (cheaper) was ordered already, and what there is to pay with.
struct MovingPictureUse {
    bool used = false;
    std::int64_t balance = 0;
};

class UserStore {
public:
    explicit UserStore(Database& db) : m_Db(db) {}

    std::optional<std::int64_t> IconPicture(std::int64_t userId);
    // Nothing when the user is not a member of the group.
    std::optional<UserCardRow> Card(std::int64_t userId, std::int64_t groupId);
    void MarkEntered(std::int64_t userId);
    WalletRow Wallet(std::int64_t userId);
    std::int64_t RechargeTotal(std::int64_t userId);
    MovingPictureUse MovingPictures(std::int64_t userId);

private:
    Database& m_Db;
};

}  // namespace hall::server
