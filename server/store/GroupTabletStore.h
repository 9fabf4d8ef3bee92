#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

// Group tablets: the persons worshipped together, known by their tablet ids in order.
class GroupTabletStore {
public:
    explicit GroupTabletStore(Database& db) : m_Db(db) {}

    // The living group of exactly these tablets in this order, made (by `ownerId`) when missing.
    std::int64_t FindOrMake(std::int64_t hallId, std::int64_t ownerId,
                            const std::vector<std::int64_t>& tabletIds, std::int64_t now);
    // The living group of this tablet alone, when one was made.
    std::optional<std::int64_t> FindAlone(std::int64_t hallId, std::int64_t tabletId);

    // The tablet ids in their order, and their names (deleted tablets too: the feed keeps them).
    std::vector<std::int64_t> Members(std::int64_t groupTabletId);
    std::vector<std::string> TabletNames(std::int64_t groupTabletId);
    std::optional<std::int64_t> Owner(std::int64_t groupTabletId);

    // The living groups of a hall that `userId` made (`mine`) or that others made, newest first:
    // (id, owner).
    std::int64_t Count(std::int64_t hallId, std::int64_t userId, bool mine);
    std::vector<std::pair<std::int64_t, std::int64_t>> Page(std::int64_t hallId, std::int64_t userId,
                                                            bool mine, std::int64_t size,
                                                            std::int64_t offset);
    void Delete(std::int64_t groupTabletId);

private:
    Database& m_Db;
};

}  // namespace hall::server
