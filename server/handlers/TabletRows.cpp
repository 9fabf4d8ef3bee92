#include "server/handlers/TabletRows.h"

#include "server/handlers/Common.h"

namespace hall::server {

namespace {

constexpr const char* kColumns =
    "SELECT id, hall_id, name, relation, relation_key, birth_json, death_json, biography, sort, "
    "COALESCE(member_id, 0), creator_user_id, created_at FROM tablet ";

TabletRow ReadRow(const Statement& s) {
    TabletRow row;
    row.id = s.Int(0);
    row.hallId = s.Int(1);
    row.name = s.Text(2);
    row.relation = s.Text(3);
    row.relationKey = s.Text(4);
    row.birth = ParseTimeData(s.Text(5));
    row.death = ParseTimeData(s.Text(6));
    row.biography = s.Text(7);
    row.sort = static_cast<int>(s.Int(8));
    row.memberId = s.Int(9);
    row.creatorUserId = s.Int(10);
    row.createdAt = s.Int(11);
    return row;
}

std::string StId(const TabletRow& row) {
    return row.memberId ? std::to_string(row.memberId) : "";
}

}  // namespace

std::optional<TabletRow> LoadTablet(ServerContext& ctx, std::int64_t tabletId) {
    auto select = ctx.db.Prepare(std::string(kColumns) + "WHERE id = ? AND deleted = 0");
    select.Bind(1, tabletId);
    if (!select.Step()) {
        return std::nullopt;
    }
    return ReadRow(select);
}

std::vector<TabletRow> LoadHallTablets(ServerContext& ctx, std::int64_t hallId) {
    auto select =
        ctx.db.Prepare(std::string(kColumns) + "WHERE hall_id = ? AND deleted = 0 ORDER BY sort, id");
    select.Bind(1, hallId);
    std::vector<TabletRow> rows;
    while (select.Step()) {
        rows.push_back(ReadRow(select));
    }
    return rows;
}

TabletDetatilsTabletsItem ToDetailsItem(ServerContext& ctx, const TabletRow& row) {
    TabletDetatilsTabletsItem item;
    item.tabletItemId = std::to_string(row.id);
    item.name = row.name;
    item.relation = row.relation;
    item.relationKey = row.relationKey;
    item.birthTime = DateText(row.birth);
    item.deathTime = DateText(row.death);
    item.birthData = row.birth;
    item.dieData = row.death;
    item.biography = row.biography;
    item.images = TabletImages(ctx, row.id);
    item.sort = std::to_string(row.sort);
    item.stId = StId(row);
    return item;
}

GroupTabletItems ToGroupItem(ServerContext& ctx, const TabletRow& row) {
    GroupTabletItems item;
    item.tabletId = std::to_string(row.id);
    item.name = row.name;
    item.relation = row.relation;
    item.images = TabletImages(ctx, row.id);
    item.relationKey = row.relationKey;
    item.stId = StId(row);
    item.sort = row.sort;
    item.createTime = static_cast<int32_t>(row.createdAt);
    return item;
}

UISingleGridData ToSingleGrid(ServerContext& ctx, const TabletRow& row, bool mayDelete) {
    UISingleGridData grid;
    grid.isDeleted = mayDelete;
    grid.deathTime = DateText(row.death);
    grid.images = TabletImages(ctx, row.id);
    grid.amount = 1;
    grid.name = row.name;
    grid.birthTime = DateText(row.birth);
    grid.biography = row.biography;
    grid.id = std::to_string(row.id);
    grid.relation = row.relation;
    return grid;
}

}  // namespace hall::server
