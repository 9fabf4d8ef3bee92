#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/Records.h"
#include "server/ServerContext.h"

namespace hall::server {

// One stored tablet, read once and shaped into whichever record an answer needs.
struct TabletRow {
    std::int64_t id = 0;
    std::int64_t hallId = 0;
    std::string name;
    std::string relation;
    std::string relationKey;
    TimeData birth;
    TimeData death;
    std::string biography;
    int sort = 0;
    std::int64_t memberId = 0;
    std::int64_t creatorUserId = 0;
    std::int64_t createdAt = 0;
};

std::optional<TabletRow> LoadTablet(ServerContext& ctx, std::int64_t tabletId);
// The living tablets of a hall in altar order.
std::vector<TabletRow> LoadHallTablets(ServerContext& ctx, std::int64_t hallId);

TabletDetatilsTabletsItem ToDetailsItem(ServerContext& ctx, const TabletRow& row);
GroupTabletItems ToGroupItem(ServerContext& ctx, const TabletRow& row);
UISingleGridData ToSingleGrid(ServerContext& ctx, const TabletRow& row, bool mayDelete);

}  // namespace hall::server
