#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

// A line of a hall's worship feed.
struct FeedLine {
    std::string itemName;
    std::string userName;
    std::int64_t ownerId = 0;
    std::int64_t groupTabletId = 0;
    std::int64_t userId = 0;
    // Whether the one who offered is in the family tree.
    bool inTree = false;
};

class FeedStore {
public:
    explicit FeedStore(Database& db) : m_Db(db) {}

    // Newest first.
    std::int64_t Count(std::int64_t hallId);
    std::vector<FeedLine> Page(std::int64_t groupId, std::int64_t hallId, std::int64_t size,
                               std::int64_t offset);

private:
    Database& m_Db;
};

}  // namespace hall::server
