/*
 * Counts a hall's worship messages and reads them page by page, with the names and tree membership
 * each line needs joined in by one query.
 */
#include "server/store/FeedStore.h"

namespace hall::server {

std::int64_t FeedStore::Count(std::int64_t hallId) {
    return m_Db.Prepare("SELECT COUNT(*) FROM worship_message WHERE hall_id = ?")
        .BindAll(hallId)
        .ScalarInt()
        .value_or(0);
}

std::vector<FeedLine> FeedStore::Page(std::int64_t groupId, std::int64_t hallId, std::int64_t size,
                                      std::int64_t offset) {
    // The group id is bound first because EXISTS stands before WHERE in the text. EXISTS adds no
    // rows, as a join on tree_member could. Deleted group tablets are not filtered out, so their
    // lines stay.
    auto select = m_Db.Prepare(
        "SELECT w.item_name, u.name, g.owner_user_id, w.group_tablet_id, w.user_id, "
        "EXISTS (SELECT 1 FROM tree_member t WHERE t.user_id = w.user_id AND t.group_id = ?) "
        "FROM worship_message w JOIN app_user u ON u.id = w.user_id "
        "JOIN group_tablet g ON g.id = w.group_tablet_id "
        "WHERE w.hall_id = ? ORDER BY w.id DESC LIMIT ? OFFSET ?");
    select.BindAll(groupId, hallId, size, offset);
    std::vector<FeedLine> lines;
    while (select.Step()) {
        lines.push_back({select.Text(0), select.Text(1), select.Int(2), select.Int(3), select.Int(4),
                         select.Int(5) != 0});
    }
    return lines;
}

}  // namespace hall::server
