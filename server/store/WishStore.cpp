/*
 * Stores wishes, likes and comments, and reads them back with their authors' names. Page and Find
 * share one column list and one row reader, so the two give the same picture of a wish to a
 * viewer. Deleting sets a flag on the row, and the lists and counts filter on that flag. A like is
 * a row in wish_like, and its presence alone is the state that ToggleLike flips.
 */
#include "server/store/WishStore.h"

namespace hall::server {

namespace {

// The first placeholder is the viewer, inside the EXISTS, so a query built on this text must bind
// the viewer before the values of its own WHERE. The trailing space separates the text from that
// clause.
constexpr const char* kWishColumns =
    "SELECT w.id, w.user_id, u.name, w.word, w.created_at, "
    "(SELECT COUNT(*) FROM wish_like l WHERE l.wish_id = w.id), "
    "EXISTS (SELECT 1 FROM wish_like l WHERE l.wish_id = w.id AND l.user_id = ?) "
    "FROM wish w JOIN app_user u ON u.id = w.user_id ";

// The positions follow kWishColumns; a column added or moved there must be moved here too.
WishRow ReadWish(const Statement& s) {
    return {s.Int(0), s.Int(1), s.Text(2), s.Text(3), s.Int(4), s.Int(5), s.Int(6) != 0};
}

}  // namespace

std::int64_t WishStore::Count(std::int64_t groupTabletId) {
    return m_Db.Prepare("SELECT COUNT(*) FROM wish WHERE group_tablet_id = ? AND deleted = 0")
        .BindAll(groupTabletId)
        .ScalarInt()
        .value_or(0);
}

std::vector<WishRow> WishStore::Page(std::int64_t viewerId, std::int64_t groupTabletId, std::int64_t size,
                                     std::int64_t offset) {
    auto select =
        m_Db.Prepare(std::string(kWishColumns) +
                     "WHERE w.group_tablet_id = ? AND w.deleted = 0 ORDER BY w.id DESC LIMIT ? OFFSET ?");
    // Size comes before offset: 20 and 40 skip the forty newest wishes and give the next twenty.
    select.BindAll(viewerId, groupTabletId, size, offset);
    std::vector<WishRow> wishes;
    while (select.Step()) {
        wishes.push_back(ReadWish(select));
    }
    return wishes;
}

std::optional<WishRow> WishStore::Find(std::int64_t viewerId, std::int64_t wishId) {
    auto select = m_Db.Prepare(std::string(kWishColumns) + "WHERE w.id = ?");
    select.BindAll(viewerId, wishId);
    if (!select.Step()) {
        return std::nullopt;
    }
    return ReadWish(select);
}

std::int64_t WishStore::Add(std::int64_t groupTabletId, std::int64_t userId, const std::string& word,
                            std::int64_t now) {
    // The lock is held until RunInsert has returned its result, so the insert and the value handed
    // back belong to one locked stretch.
    auto lock = m_Db.Lock();
    return m_Db
        .PrepareInsert("INSERT INTO wish (group_tablet_id, user_id, word, created_at) VALUES (?, ?, ?, ?)")
        .BindAll(groupTabletId, userId, word, now)
        .RunInsert();
}

std::int64_t WishStore::Author(std::int64_t wishId) {
    return m_Db.Prepare("SELECT user_id FROM wish WHERE id = ?").BindAll(wishId).ScalarInt().value_or(0);
}

// Only the wish's own row is touched; its likes and comments stay in their tables.
void WishStore::Delete(std::int64_t wishId) {
    auto lock = m_Db.Lock();
    m_Db.Prepare("UPDATE wish SET deleted = 1 WHERE id = ?").BindAll(wishId).Run();
}

bool WishStore::ToggleLike(std::int64_t wishId, std::int64_t userId) {
    return m_Db.Transact([&] {
        // Deleting first makes a separate lookup needless: a removed row means the like was there
        // and is now taken back. Repeated calls for the same pair thus answer true, false, true,
        // starting from no like.
        m_Db.Prepare("DELETE FROM wish_like WHERE wish_id = ? AND user_id = ?").BindAll(wishId, userId).Run();
        // Changes must be read straight after the delete, since another writing statement in
        // between would replace the count.
        if (m_Db.Changes() > 0) {
            return false;
        }
        m_Db.Prepare("INSERT INTO wish_like (wish_id, user_id) VALUES (?, ?)").BindAll(wishId, userId).Run();
        return true;
    });
}

// Filters on the same wish and deleted flag as Comments.
std::int64_t WishStore::CountComments(std::int64_t wishId) {
    return m_Db.Prepare("SELECT COUNT(*) FROM wish_comment WHERE wish_id = ? AND deleted = 0")
        .BindAll(wishId)
        .ScalarInt()
        .value_or(0);
}

std::vector<CommentRow> WishStore::Comments(std::int64_t wishId, std::int64_t size, std::int64_t offset) {
    auto select = m_Db.Prepare(
        "SELECT c.id, c.user_id, u.name, c.content FROM wish_comment c JOIN app_user u ON u.id = c.user_id "
        "WHERE c.wish_id = ? AND c.deleted = 0 ORDER BY c.id DESC LIMIT ? OFFSET ?");
    select.BindAll(wishId, size, offset);
    std::vector<CommentRow> comments;
    while (select.Step()) {
        comments.push_back({select.Int(0), select.Int(1), select.Text(2), select.Text(3)});
    }
    return comments;
}

void WishStore::AddComment(std::int64_t wishId, std::int64_t userId, const std::string& content,
                           std::int64_t now) {
    auto lock = m_Db.Lock();
    m_Db.Prepare("INSERT INTO wish_comment (wish_id, user_id, content, created_at) VALUES (?, ?, ?, ?)")
        .BindAll(wishId, userId, content, now)
        .Run();
}

// A deleted comment gives nothing, just as an unknown id does. Otherwise the answer names the wish
// it hangs on and the user who wrote it.
std::optional<CommentRef> WishStore::FindComment(std::int64_t commentId) {
    auto select = m_Db.Prepare("SELECT wish_id, user_id FROM wish_comment WHERE id = ? AND deleted = 0");
    if (!select.BindAll(commentId).Step()) {
        return std::nullopt;
    }
    return CommentRef{select.Int(0), select.Int(1)};
}

void WishStore::DeleteComment(std::int64_t commentId) {
    auto lock = m_Db.Lock();
    m_Db.Prepare("UPDATE wish_comment SET deleted = 1 WHERE id = ?").BindAll(commentId).Run();
}

}  // namespace hall::server
