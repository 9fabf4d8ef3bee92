/*
 * Reads single facts about a user from app_user, and for Card also from the group and gift tables.
 * MarkEntered is the only write. For an unknown user, Card answers nothing, while Wallet,
 * RechargeTotal and MovingPictures fall back to default values, so their callers cannot tell a
 * missing user from an empty account.
 */
#include "server/store/UserStore.h"

namespace hall::server {

std::optional<std::int64_t> UserStore::IconPicture(std::int64_t userId) {
    auto select = m_Db.Prepare("SELECT icon_picture_id FROM app_user WHERE id = ?");
    select.Bind(1, userId);
    return select.ScalarInt();
}

std::optional<UserCardRow> UserStore::Card(std::int64_t userId, std::int64_t groupId) {
    // The gifts are summed in a subquery because joining them would repeat the user once per gift
    // row. Without gifts the sum is 0, and a user outside the group yields no row.
    auto select = m_Db.Prepare(
        "SELECT u.name, m.user_type, g.surname, u.entered, "
        "(SELECT COALESCE(SUM(item_num), 0) FROM user_gift WHERE user_id = u.id) "
        "FROM app_user u JOIN group_member m ON m.user_id = u.id AND m.group_id = ? "
        "JOIN family_group g ON g.id = m.group_id WHERE u.id = ?");
    select.BindAll(groupId, userId);
    if (!select.Step()) {
        return std::nullopt;
    }
    return UserCardRow{select.Text(0), static_cast<int>(select.Int(1)), select.Text(2), select.Int(3) != 0,
                       select.Int(4)};
}

void UserStore::MarkEntered(std::int64_t userId) {
    auto lock = m_Db.Lock();
    m_Db.Prepare("UPDATE app_user SET entered = 1 WHERE id = ?").BindAll(userId).Run();
}

WalletRow UserStore::Wallet(std::int64_t userId) {
    auto select = m_Db.Prepare("SELECT balance, mobile FROM app_user WHERE id = ?");
    select.Bind(1, userId);
    WalletRow wallet;
    if (select.Step()) {
        wallet = {select.Int(0), select.Text(1)};
    }
    return wallet;
}

std::int64_t UserStore::RechargeTotal(std::int64_t userId) {
    auto select = m_Db.Prepare("SELECT recharge_total FROM app_user WHERE id = ?");
    select.Bind(1, userId);
    return select.ScalarInt().value_or(0);
}

// Reads the two columns that MovingPictureStore::Order decides on. Order reads them again inside
// its transaction, so this answer may be out of date by then and settles nothing.
MovingPictureUse UserStore::MovingPictures(std::int64_t userId) {
    auto select = m_Db.Prepare("SELECT dynamic_used, balance FROM app_user WHERE id = ?");
    select.Bind(1, userId);
    MovingPictureUse use;
    if (select.Step()) {
        use = {select.Int(0) != 0, select.Int(1)};
    }
    return use;
}

}  // namespace hall::server
