/*
 * Keeps the tablets of a hall, their pictures and the checks made on them. Deleting only sets a
 * `deleted` flag, so a query that should see living rows has to filter on it itself. Full rows are
 * read through one shared column list and one reader, which must stay in step. Create and Edit
 * each work in a single transaction and both add their photos through AddPhoto, while the photo
 * limit is enforced in Edit alone.
 */
#include "server/store/TabletStore.h"

#include <map>

namespace hall::server {

namespace {

// ReadRow reads these columns by position, so a column added or moved here must be added or moved
// there too. The trailing space lets callers append their WHERE directly. A NULL member_id comes
// out as 0, meaning no tree member.
constexpr const char* kColumns =
    "SELECT id, hall_id, name, relation, relation_key, birth_json, death_json, biography, sort, "
    "COALESCE(member_id, 0), creator_user_id, created_at FROM tablet ";

// The statement must stand on a row, after a Step that returned true.
TabletRow ReadRow(const Statement& s) {
    TabletRow row;
    row.id = s.Int(0);
    row.hallId = s.Int(1);
    row.name = s.Text(2);
    row.relation = s.Text(3);
    row.relationKey = s.Text(4);
    row.birthJson = s.Text(5);
    row.deathJson = s.Text(6);
    row.biography = s.Text(7);
    row.sort = static_cast<int>(s.Int(8));
    row.memberId = s.Int(9);
    row.creatorUserId = s.Int(10);
    row.createdAt = s.Int(11);
    return row;
}

// A LIKE pattern matching the text anywhere, its own % and _ taken literally.
std::string Containing(const std::string& fragment) {
    std::string pattern = "%";
    for (char c : fragment) {
        // The backslash is escaped as well, because the queries name it as their ESCAPE character.
        // The text 5%_a becomes %5\%\_a%, and an empty text becomes %%, which matches any name.
        if (c == '%' || c == '_' || c == '\\') {
            pattern.push_back('\\');
        }
        pattern.push_back(c);
    }
    pattern.push_back('%');
    return pattern;
}

}  // namespace

std::optional<TabletRow> TabletStore::Load(std::int64_t tabletId) {
    auto select = m_Db.Prepare(std::string(kColumns) + "WHERE id = ? AND deleted = 0");
    select.Bind(1, tabletId);
    if (!select.Step()) {
        return std::nullopt;
    }
    return ReadRow(select);
}

std::vector<TabletRow> TabletStore::OfHall(std::int64_t hallId) {
    // The id settles the order of tablets that share a sort value.
    auto select = m_Db.Prepare(std::string(kColumns) + "WHERE hall_id = ? AND deleted = 0 ORDER BY sort, id");
    select.Bind(1, hallId);
    std::vector<TabletRow> rows;
    while (select.Step()) {
        rows.push_back(ReadRow(select));
    }
    return rows;
}

// Uses the same conditions as NamedPage; if one changes without the other, the total no longer
// fits the pages.
std::int64_t TabletStore::CountNamed(std::int64_t hallId, const std::string& fragment) {
    auto count = m_Db.Prepare(
        "SELECT COUNT(*) FROM tablet WHERE hall_id = ? AND deleted = 0 AND name LIKE ? ESCAPE '\\'");
    count.BindAll(hallId, Containing(fragment));
    return count.ScalarInt().value_or(0);
}

std::vector<std::int64_t> TabletStore::NamedPage(std::int64_t hallId, const std::string& fragment,
                                                 std::int64_t size, std::int64_t offset) {
    // Ordering by id after sort keeps tablets with equal sort in a fixed order, so that none is
    // repeated or skipped between pages. Size 10 with offset 20 gives the 21st to the 30th match.
    auto select = m_Db.Prepare(
        "SELECT id FROM tablet WHERE hall_id = ? AND deleted = 0 AND name LIKE ? ESCAPE '\\' "
        "ORDER BY sort, id LIMIT ? OFFSET ?");
    select.BindAll(hallId, Containing(fragment), size, offset);
    std::vector<std::int64_t> ids;
    while (select.Step()) {
        ids.push_back(select.Int(0));
    }
    return ids;
}

// Unlike Load, this also answers for a deleted tablet.
std::optional<std::int64_t> TabletStore::Creator(std::int64_t tabletId) {
    auto select = m_Db.Prepare("SELECT creator_user_id FROM tablet WHERE id = ?");
    select.Bind(1, tabletId);
    return select.ScalarInt();
}

std::vector<std::pair<std::int64_t, std::int64_t>> TabletStore::WorshipCounts(std::int64_t tabletId) {
    // Purchases belong to group tablets, so the join reaches them through the membership rows. If
    // this tablet is in two groups with 3 and 2 units of item type 1, the result holds (1, 5). A
    // type with no purchases is absent, not zero.
    auto select = m_Db.Prepare(
        "SELECT p.item_type, SUM(p.count) FROM purchase p "
        "JOIN group_tablet_member m ON m.group_tablet_id = p.group_tablet_id "
        "WHERE m.tablet_id = ? GROUP BY p.item_type ORDER BY p.item_type");
    select.Bind(1, tabletId);
    std::vector<std::pair<std::int64_t, std::int64_t>> counts;
    while (select.Step()) {
        counts.emplace_back(select.Int(0), select.Int(1));
    }
    return counts;
}

bool TabletStore::IsTreeMember(std::int64_t memberId, std::int64_t groupId) {
    auto select = m_Db.Prepare("SELECT id FROM tree_member WHERE id = ? AND group_id = ?");
    select.BindAll(memberId, groupId);
    return select.Step();
}

bool TabletStore::PictureUsable(std::int64_t pictureId, std::int64_t groupId) {
    auto usable = m_Db.Prepare(
        "SELECT 1 FROM picture p WHERE p.id = ? AND ("
        "EXISTS (SELECT 1 FROM group_member m WHERE m.user_id = p.owner_user_id AND m.group_id = ?) OR "
        "EXISTS (SELECT 1 FROM tablet_image i JOIN tablet t ON t.id = i.tablet_id JOIN hall h ON h.id = "
        "t.hall_id WHERE i.picture_id = p.id AND h.group_id = ?))");
    // groupId is bound twice, once for each EXISTS; either one is enough to allow the picture.
    usable.BindAll(pictureId, groupId, groupId);
    return usable.Step();
}

std::vector<ImageRow> TabletStore::Images(std::int64_t tabletId) {
    // Photos and moving pictures both come back here. The inner join supplies the size and leaves
    // out an image whose picture row does not exist. The columns follow the field order of
    // ImageRow, which is filled by position below.
    auto select = m_Db.Prepare(
        "SELECT i.id, i.picture_id, p.width, p.height, i.type, i.status, i.face_detected, i.can_dynamic, "
        "i.record_id FROM tablet_image i JOIN picture p ON p.id = i.picture_id "
        "WHERE i.tablet_id = ? AND i.deleted = 0 ORDER BY i.id");
    select.Bind(1, tabletId);
    std::vector<ImageRow> images;
    while (select.Step()) {
        images.push_back({select.Int(0), select.Int(1), static_cast<int>(select.Int(2)),
                          static_cast<int>(select.Int(3)), static_cast<int>(select.Int(4)),
                          static_cast<int>(select.Int(5)), select.Int(6) != 0, select.Int(7) != 0,
                          select.Int(8)});
    }
    return images;
}

// Counts type 1 only, so moving pictures take no room from the photo limit that Edit checks.
std::int64_t TabletStore::CountPhotos(std::int64_t tabletId) {
    auto count =
        m_Db.Prepare("SELECT COUNT(*) FROM tablet_image WHERE tablet_id = ? AND deleted = 0 AND type = 1");
    count.Bind(1, tabletId);
    return count.ScalarInt().value_or(0);
}

std::optional<std::int64_t> TabletStore::TabletOfImage(std::int64_t imageId) {
    auto select = m_Db.Prepare("SELECT tablet_id FROM tablet_image WHERE id = ? AND deleted = 0");
    select.Bind(1, imageId);
    return select.ScalarInt();
}

// The row stays but drops out of Images, CountPhotos and TabletOfImage, so deleting a photo makes
// room for another under the limit.
void TabletStore::DeleteImage(std::int64_t imageId) {
    auto lock = m_Db.Lock();
    m_Db.Prepare("UPDATE tablet_image SET deleted = 1 WHERE id = ?").BindAll(imageId).Run();
}

// Takes no lock or transaction of its own: Create and Edit call it inside theirs, so the photos
// are stored together with the tablet's other changes.
void TabletStore::AddPhoto(std::int64_t tabletId, std::int64_t pictureId) {
    m_Db.Prepare("INSERT INTO tablet_image (tablet_id, picture_id, type) VALUES (?, ?, 1)")
        .BindAll(tabletId, pictureId)
        .Run();
}

std::int64_t TabletStore::Create(const NewTablet& t) {
    return m_Db.Transact([&] {
        std::int64_t sort = t.sort;
        // The highest sort is taken over deleted tablets too, so their places are not reused.
        // Sorts 1, 2 and 5 give 6, and a hall without tablets gives 1. Reading it inside the
        // transaction ties it to the insert that follows.
        if (sort <= 0) {
            auto next = m_Db.Prepare("SELECT COALESCE(MAX(sort), 0) + 1 FROM tablet WHERE hall_id = ?");
            next.Bind(1, t.hallId);
            sort = next.ScalarInt().value_or(1);
        }
        auto insert = m_Db.PrepareInsert(
            "INSERT INTO tablet (hall_id, name, relation, relation_key, birth_json, death_json, biography, "
            "sort, member_id, father_id, creator_user_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?)");
        // BindAll fills parameters 1 to 8; the rest are bound by number, because memberId and
        // fatherId may have to be stored as NULL. A new column in the middle shifts these numbers.
        insert.BindAll(t.hallId, t.name, t.relation, t.relationKey, t.birthJson, t.deathJson, t.biography,
                       sort);
        t.memberId ? insert.Bind(9, *t.memberId) : insert.BindNull(9);
        t.fatherId ? insert.Bind(10, *t.fatherId) : insert.BindNull(10);
        insert.Bind(11, t.creatorUserId).Bind(12, t.createdAt);
        const std::int64_t id = insert.RunInsert();
        for (std::int64_t pictureId : t.pictureIds) {
            AddPhoto(id, pictureId);
        }
        return id;
    });
}

bool TabletStore::Edit(const std::vector<TabletEdit>& edits, std::int64_t maxPhotos) {
    return m_Db.Transact([&] {
        // A tablet may stand in the list twice: what all its edits add counts together.
        std::map<std::int64_t, std::int64_t> added;
        for (const TabletEdit& edit : edits) {
            added[edit.tabletId] += static_cast<std::int64_t>(edit.newPictureIds.size());
        }
        // All tablets are checked before the first write, so a refusal leaves nothing half done.
        // With maxPhotos 9, 7 photos stored and two edits adding 1 and 2, the sum is 10 and the
        // whole list is refused.
        for (const auto& [tabletId, count] : added) {
            if (CountPhotos(tabletId) + count > maxPhotos) {
                return false;
            }
        }
        for (const TabletEdit& edit : edits) {
            // Biography is not optional and is written with every edit, even when it is an empty
            // string. Edits run in list order, so for a tablet listed twice the later values stay.
            m_Db.Prepare("UPDATE tablet SET biography = ? WHERE id = ?")
                .BindAll(edit.biography, edit.tabletId)
                .Run();
            if (edit.name) {
                m_Db.Prepare("UPDATE tablet SET name = ? WHERE id = ?")
                    .BindAll(*edit.name, edit.tabletId)
                    .Run();
            }
            if (edit.birthJson) {
                m_Db.Prepare("UPDATE tablet SET birth_json = ? WHERE id = ?")
                    .BindAll(*edit.birthJson, edit.tabletId)
                    .Run();
            }
            if (edit.deathJson) {
                m_Db.Prepare("UPDATE tablet SET death_json = ? WHERE id = ?")
                    .BindAll(*edit.deathJson, edit.tabletId)
                    .Run();
            }
            for (std::int64_t pictureId : edit.newPictureIds) {
                AddPhoto(edit.tabletId, pictureId);
            }
        }
        return true;
    });
}

void TabletStore::Delete(std::int64_t tabletId) {
    m_Db.Transact([&] {
        m_Db.Prepare("UPDATE tablet SET deleted = 1 WHERE id = ?").BindAll(tabletId).Run();
        // The membership rows are kept, so WorshipCounts still counts purchases made at these
        // groups for their other tablets.
        m_Db.Prepare(
                "UPDATE group_tablet SET deleted = 1 WHERE id IN "
                "(SELECT group_tablet_id FROM group_tablet_member WHERE tablet_id = ?)")
            .BindAll(tabletId)
            .Run();
    });
}

}  // namespace hall::server
