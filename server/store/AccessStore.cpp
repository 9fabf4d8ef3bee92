/*
 * Maps token digests to users and finds the hall behind a record if the viewer belongs to its
 * group. Find and OwnGroup each supply a subquery that leads from an id to a hall id, and Resolve
 * sets it into one shared query, so the membership check is the same for every kind of record.
 */
#include "server/store/AccessStore.h"

namespace hall::server {

std::optional<Viewer> AccessStore::ViewerOfToken(const std::string& tokenDigest) {
    auto select = m_Db.Prepare(
        "SELECT u.id, u.name FROM access_token t JOIN app_user u ON u.id = t.user_id WHERE t.token_hash = ?");
    select.Bind(1, tokenDigest);
    if (!select.Step()) {
        return std::nullopt;
    }
    return Viewer{select.Int(0), select.Text(1)};
}

void AccessStore::SaveToken(const std::string& tokenDigest, std::int64_t userId) {
    auto lock = m_Db.Lock();
    // Saving a digest that is already there moves it to the given user instead of failing.
    m_Db.Prepare(
            "INSERT INTO access_token (token_hash, user_id) VALUES (?, ?) "
            "ON CONFLICT (token_hash) DO UPDATE SET user_id = excluded.user_id")
        .BindAll(tokenDigest, userId)
        .Run();
}

std::optional<HallAccess> AccessStore::Resolve(const char* hallOfRecordSql, std::int64_t viewerId,
                                               std::int64_t id) {
    // The subquery is pasted in as SQL, so it must be a constant of the code with exactly one
    // placeholder, which comes after the one for the viewer. If it yields no row, h.id equals
    // nothing and the result is empty.
    std::string sql = std::string(
                          "SELECT h.id, h.group_id, m.user_type FROM hall h "
                          "JOIN group_member m ON m.group_id = h.group_id AND m.user_id = ? "
                          "WHERE h.id = (") +
                      hallOfRecordSql + ")";
    auto select = m_Db.Prepare(sql);
    select.BindAll(viewerId, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return HallAccess{select.Int(0), select.Int(1), static_cast<int>(select.Int(2))};
}

std::optional<HallAccess> AccessStore::Find(RecordKind kind, std::int64_t viewerId, std::int64_t id) {
    switch (kind) {
        case RecordKind::Hall:
            // Hands the id straight back; the outer query still checks that such a hall exists.
            return Resolve("SELECT ?", viewerId, id);
        case RecordKind::Group:
            return Resolve("SELECT id FROM hall WHERE group_id = ?", viewerId, id);
        case RecordKind::Tablet:
            return Resolve("SELECT hall_id FROM tablet WHERE id = ? AND deleted = 0", viewerId, id);
        case RecordKind::GroupTablet:
            return Resolve("SELECT hall_id FROM group_tablet WHERE id = ? AND deleted = 0", viewerId, id);
        case RecordKind::Wish:
            return Resolve(
                "SELECT g.hall_id FROM wish w JOIN group_tablet g ON g.id = w.group_tablet_id "
                "WHERE w.id = ? AND w.deleted = 0",
                viewerId, id);
    }
    return std::nullopt;
}

std::optional<HallAccess> AccessStore::OwnGroup(std::int64_t viewerId) {
    // The viewer is bound twice, for the membership join and for the subquery, which picks the
    // lowest group id that has a hall.
    return Resolve(
        "SELECT h2.id FROM group_member m2 JOIN hall h2 ON h2.group_id = m2.group_id "
        "WHERE m2.user_id = ? ORDER BY m2.group_id LIMIT 1",
        viewerId, viewerId);
}

}  // namespace hall::server
