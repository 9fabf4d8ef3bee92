/*
 * Stores ordered lists of tablets as groups and finds them again by content. FindOrMake and
 * FindAlone turn the ids into a text key and look for a living row with it, while a member table
 * holds the same ids with positions, from which Members and TabletNames restore the order. Delete
 * just sets a flag: key lookups, Count and Page then pass the row over, but Members, TabletNames
 * and Owner still answer for it.
 */
#include "server/store/GroupTabletStore.h"

namespace hall::server {

namespace {

// Order matters: {12, 7} gives "12,7" and {7, 12} gives "7,12", two different groups. The comma
// keeps {1, 23} apart from {12, 3}. An empty list gives an empty key.
std::string KeyOf(const std::vector<std::int64_t>& tabletIds) {
    std::string key;
    for (std::int64_t id : tabletIds) {
        key += (key.empty() ? "" : ",") + std::to_string(id);
    }
    return key;
}

// Deleted rows do not match, so asking for the same tablets after Delete makes a new group with a
// new id.
constexpr const char* kFindByKey =
    "SELECT id FROM group_tablet WHERE hall_id = ? AND tablet_key = ? AND deleted = 0 ORDER BY id LIMIT 1";

}  // namespace

std::int64_t GroupTabletStore::FindOrMake(std::int64_t hallId, std::int64_t ownerId,
                                          const std::vector<std::int64_t>& tabletIds, std::int64_t now) {
    const std::string key = KeyOf(tabletIds);
    // The group row and its member rows belong together: a group written by half would be found by
    // its key, yet Members would return fewer tablets than the key names.
    return m_Db.Transact([&] {
        if (auto existing = m_Db.Prepare(kFindByKey).BindAll(hallId, key).ScalarInt()) {
            // An existing group keeps its first owner and creation time; ownerId and now count
            // just for a new one.
            return *existing;
        }
        const std::int64_t groupId = m_Db.PrepareInsert(
                                             "INSERT INTO group_tablet (hall_id, owner_user_id, tablet_key, "
                                             "created_at) VALUES (?, ?, ?, ?)")
                                         .BindAll(hallId, ownerId, key, now)
                                         .RunInsert();
        // The index becomes the position that the readers sort by, so {12, 7} stores 12 at 0 and 7
        // at 1.
        for (std::size_t i = 0; i < tabletIds.size(); ++i) {
            m_Db.Prepare(
                    "INSERT INTO group_tablet_member (group_tablet_id, tablet_id, position) VALUES (?, ?, ?)")
                .BindAll(groupId, tabletIds[i], static_cast<std::int64_t>(i))
                .Run();
        }
        return groupId;
    });
}

std::optional<std::int64_t> GroupTabletStore::FindAlone(std::int64_t hallId, std::int64_t tabletId) {
    // The key of a single tablet is its bare number, so larger groups that contain it do not
    // match.
    return m_Db.Prepare(kFindByKey).BindAll(hallId, KeyOf({tabletId})).ScalarInt();
}

std::vector<std::int64_t> GroupTabletStore::Members(std::int64_t groupTabletId) {
    auto select =
        m_Db.Prepare("SELECT tablet_id FROM group_tablet_member WHERE group_tablet_id = ? ORDER BY position");
    select.Bind(1, groupTabletId);
    std::vector<std::int64_t> ids;
    while (select.Step()) {
        ids.push_back(select.Int(0));
    }
    return ids;
}

std::vector<std::string> GroupTabletStore::TabletNames(std::int64_t groupTabletId) {
    auto select = m_Db.Prepare(
        "SELECT t.name FROM group_tablet_member m JOIN tablet t ON t.id = m.tablet_id "
        "WHERE m.group_tablet_id = ? ORDER BY m.position");
    select.Bind(1, groupTabletId);
    std::vector<std::string> names;
    while (select.Step()) {
        names.push_back(select.Text(0));
    }
    return names;
}

std::optional<std::int64_t> GroupTabletStore::Owner(std::int64_t groupTabletId) {
    return m_Db.Prepare("SELECT owner_user_id FROM group_tablet WHERE id = ?")
        .BindAll(groupTabletId)
        .ScalarInt();
}

std::int64_t GroupTabletStore::Count(std::int64_t hallId, std::int64_t userId, bool mine) {
    // Both texts take their values in the same order, so one BindAll serves either. The conditions
    // must stay equal to those in Page, or the total would not fit the pages.
    auto count =
        m_Db.Prepare(mine ? "SELECT COUNT(*) FROM group_tablet WHERE hall_id = ? AND deleted = 0 AND "
                            "owner_user_id = ?"
                          : "SELECT COUNT(*) FROM group_tablet WHERE hall_id = ? AND deleted = 0 AND "
                            "owner_user_id <> ?");
    return count.BindAll(hallId, userId).ScalarInt().value_or(0);
}

std::vector<std::pair<std::int64_t, std::int64_t>> GroupTabletStore::Page(std::int64_t hallId,
                                                                          std::int64_t userId, bool mine,
                                                                          std::int64_t size,
                                                                          std::int64_t offset) {
    // Sorting by id gives the pages a fixed order: size 20 with offset 40 skips the 40 newest
    // groups and returns up to 20 after them.
    auto select =
        m_Db.Prepare(mine ? "SELECT id, owner_user_id FROM group_tablet WHERE hall_id = ? AND deleted = "
                            "0 AND owner_user_id = ? ORDER BY id DESC LIMIT ? OFFSET ?"
                          : "SELECT id, owner_user_id FROM group_tablet WHERE hall_id = ? AND deleted = "
                            "0 AND owner_user_id <> ? ORDER BY id DESC LIMIT ? OFFSET ?");
    select.BindAll(hallId, userId, size, offset);
    std::vector<std::pair<std::int64_t, std::int64_t>> groups;
    while (select.Step()) {
        groups.emplace_back(select.Int(0), select.Int(1));
    }
    return groups;
}

void GroupTabletStore::Delete(std::int64_t groupTabletId) {
    auto lock = m_Db.Lock();
    // The member rows stay, so feed lines that point to this group can still name its tablets.
    m_Db.Prepare("UPDATE group_tablet SET deleted = 1 WHERE id = ?").BindAll(groupTabletId).Run();
}

}  // namespace hall::server
