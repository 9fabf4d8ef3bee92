/*
 * Reads and extends the family tree, in which each member row may point to its father in the same
 * table. WithRelation and Card therefore join tree_member to itself to fetch the father's name.
 * Both use a left join, so that a member without a father is still found.
 */
#include "server/store/TreeStore.h"

namespace hall::server {

namespace {

// Keeps NULL apart from a stored 0, which a plain Int read would not make clear to the caller.
std::optional<std::int64_t> OptionalInt(const Statement& s, int column) {
    return s.IsNull(column) ? std::nullopt : std::optional(s.Int(column));
}

}  // namespace

std::vector<TreeMemberRow> TreeStore::WithRelation(std::int64_t groupId, const std::string& relationKey) {
    // A father_id that is NULL reads as 0. The name is empty both then and when no row matches the
    // father_id.
    auto select = m_Db.Prepare(
        "SELECT m.id, m.name, m.picture_id, COALESCE(m.father_id, 0), COALESCE(f.name, '') FROM tree_member "
        "m "
        "LEFT JOIN tree_member f ON f.id = m.father_id WHERE m.group_id = ? AND m.relation_key = ? ORDER BY "
        "m.id");
    select.BindAll(groupId, relationKey);
    std::vector<TreeMemberRow> members;
    while (select.Step()) {
        members.push_back(
            {select.Int(0), select.Text(1), OptionalInt(select, 2), select.Int(3), select.Text(4)});
    }
    return members;
}

// Sets neither father nor picture; those columns keep the table's defaults.
std::int64_t TreeStore::Add(std::int64_t groupId, const std::string& name, const std::string& relationKey,
                            std::int64_t now) {
    auto lock = m_Db.Lock();
    return m_Db
        .PrepareInsert(
            "INSERT INTO tree_member (group_id, name, relation_key, created_at) VALUES (?, ?, ?, ?)")
        .BindAll(groupId, name, relationKey, now)
        .RunInsert();
}

std::optional<TreeCardRow> TreeStore::Card(std::int64_t viewerId, std::int64_t userId) {
    // The join on group_member admits only trees of groups the viewer belongs to. If the user has
    // entry 4 in a group not shared and entry 9 in a shared one, entry 9 is returned; among
    // several shared ones the lowest id wins.
    auto select = m_Db.Prepare(
        "SELECT t.name, t.sex, t.picture_id, COALESCE(f.name, ''), t.mother_name, t.mate_name, t.hj_address, "
        "t.introduction, t.genealogy_name, t.generation_text FROM tree_member t "
        "JOIN group_member g ON g.group_id = t.group_id AND g.user_id = ? "
        "LEFT JOIN tree_member f ON f.id = t.father_id WHERE t.user_id = ? ORDER BY t.id LIMIT 1");
    select.BindAll(viewerId, userId);
    if (!select.Step()) {
        return std::nullopt;
    }
    return TreeCardRow{select.Text(0),         static_cast<int>(select.Int(1)),
                       OptionalInt(select, 2), select.Text(3),
                       select.Text(4),         select.Text(5),
                       select.Text(6),         select.Text(7),
                       select.Text(8),         select.Text(9)};
}

}  // namespace hall::server
