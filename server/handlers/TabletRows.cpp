/*
 * Copies a stored tablet into the three record shapes that answers use. Ids become decimal text,
 * and stored date JSON is parsed and then formatted for display. Images are not part of the row,
 * so each conversion looks them up by tablet id through the context.
 */
#include "server/handlers/TabletRows.h"

#include "server/handlers/Common.h"

namespace hall::server {

namespace {

// A member id of 0 means the tablet is linked to no family member and gives empty text, not "0".
std::string StId(const TabletRow& row) {
    return row.memberId ? std::to_string(row.memberId) : "";
}

}  // namespace

TabletDetatilsTabletsItem ToDetailsItem(ServerContext& ctx, const TabletRow& row) {
    TabletDetatilsTabletsItem item;
    item.tabletItemId = std::to_string(row.id);
    item.name = row.name;
    item.relation = row.relation;
    item.relationKey = row.relationKey;
    item.birthData = ParseTimeData(row.birthJson);
    item.dieData = ParseTimeData(row.deathJson);
    // Formatted from the dates parsed just above, so the parsing has to come first.
    item.birthTime = DateText(item.birthData);
    item.deathTime = DateText(item.dieData);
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

// Whether the viewer may delete depends on more than the row, so the caller works it out and
// passes it in.
UISingleGridData ToSingleGrid(ServerContext& ctx, const TabletRow& row, bool mayDelete) {
    UISingleGridData grid;
    grid.isDeleted = mayDelete;
    grid.deathTime = DateText(ParseTimeData(row.deathJson));
    grid.images = TabletImages(ctx, row.id);
    grid.amount = 1;
    grid.name = row.name;
    grid.birthTime = DateText(ParseTimeData(row.birthJson));
    grid.biography = row.biography;
    grid.id = std::to_string(row.id);
    grid.relation = row.relation;
    return grid;
}

}  // namespace hall::server
