/*
 * Carries a moving-picture order from the look at its photo to the finished picture on the tablet,
 * with its state kept in database rows, not in memory. Order charges the user and sets the photo's
 * status to 1. Due later lists the unfinished jobs whose time has come, and Finish turns one of
 * them into a new tablet_image row and sets the photo's status back to 0. That status is what
 * refuses a second order for the same photo while one is running.
 */
#include "server/store/MovingPictureStore.h"

namespace hall::server {

std::optional<PhotoRow> MovingPictureStore::Photo(std::int64_t imageId) {
    auto select = m_Db.Prepare(
        "SELECT tablet_id, picture_id, type, status, face_detected, can_dynamic FROM tablet_image "
        "WHERE id = ? AND deleted = 0");
    if (!select.BindAll(imageId).Step()) {
        return std::nullopt;
    }
    return PhotoRow{select.Int(0),
                    select.Int(1),
                    static_cast<int>(select.Int(2)),
                    static_cast<int>(select.Int(3)),
                    select.Int(4) != 0,
                    select.Int(5) != 0};
}

// face_detected becomes 1 whatever the result, so it tells that the check was made; can_dynamic
// alone carries the answer.
void MovingPictureStore::MarkFaceChecked(std::int64_t imageId, bool canDynamic) {
    auto lock = m_Db.Lock();
    m_Db.Prepare("UPDATE tablet_image SET face_detected = 1, can_dynamic = ? WHERE id = ?")
        .BindAll(canDynamic ? 1 : 0, imageId)
        .Run();
}

OrderOutcome MovingPictureStore::Order(const MovingPictureOrder& order,
                                       const std::function<std::int64_t()>& storeClip) {
    return m_Db.Transact([&] {
        auto status = m_Db.Prepare("SELECT status FROM tablet_image WHERE id = ?");
        if (status.BindAll(order.imageId).Step() && status.Int(0) == 1) {
            return OrderOutcome::AlreadyMaking;
        }
        auto user = m_Db.Prepare("SELECT dynamic_used, balance FROM app_user WHERE id = ?");
        const bool known = user.BindAll(order.userId).Step();
        // A user whose dynamic_used is still 0 pays firstCost. With firstCost 10, cost 30 and a
        // balance of 25, the first order leaves 15, and the next is refused because 15 < 30.
        const std::int64_t cost = known && user.Int(0) != 0 ? order.cost : order.firstCost;
        // The test for an unknown user comes first, as there is then no row to read a balance
        // from. A balance equal to the cost is enough.
        if (!known || user.Int(1) < cost) {
            return OrderOutcome::ShortBalance;
        }
        m_Db.Prepare("UPDATE app_user SET balance = balance - ?, dynamic_used = 1 WHERE id = ?")
            .BindAll(cost, order.userId)
            .Run();
        m_Db.Prepare("UPDATE tablet_image SET status = 1 WHERE id = ?").BindAll(order.imageId).Run();
        const std::int64_t orderId =
            m_Db.PrepareInsert(
                    "INSERT INTO dynamic_job (image_id, user_id, cost, done_at_ms) VALUES (?, ?, ?, ?)")
                .BindAll(order.imageId, order.userId, cost, order.doneAtMs)
                .RunInsert();
        // storeClip runs only after both checks have passed, so a refused order stores no clip.
        m_Db.Prepare(
                "INSERT INTO moving_picture_clip (job_id, picture_id) VALUES (?, ?) "
                "ON CONFLICT (job_id) DO UPDATE SET picture_id = excluded.picture_id")
            .BindAll(orderId, storeClip())
            .Run();
        return OrderOutcome::Placed;
    });
}

std::optional<std::int64_t> MovingPictureStore::ClipOf(std::int64_t orderId) {
    return m_Db.Prepare("SELECT picture_id FROM moving_picture_clip WHERE job_id = ?")
        .BindAll(orderId)
        .ScalarInt();
}

std::vector<std::pair<std::int64_t, std::int64_t>> MovingPictureStore::Due(std::int64_t nowMs) {
    // A job whose time is exactly nowMs is already due.
    auto due = m_Db.Prepare("SELECT id, image_id FROM dynamic_job WHERE finished = 0 AND done_at_ms <= ?");
    due.Bind(1, nowMs);
    std::vector<std::pair<std::int64_t, std::int64_t>> orders;
    while (due.Step()) {
        orders.emplace_back(due.Int(0), due.Int(1));
    }
    return orders;
}

void MovingPictureStore::Finish(std::int64_t orderId, std::int64_t imageId) {
    m_Db.Transact([&] {
        // Another request may have finished it since the look-up: only one of them adds the picture.
        m_Db.Prepare("UPDATE dynamic_job SET finished = 1 WHERE id = ? AND finished = 0")
            .BindAll(orderId)
            .Run();
        // Changes speaks of the latest write, so it has to be read before another statement runs.
        if (m_Db.Changes() == 0) {
            return;
        }
        // The moving picture shows the photo as its still.
        m_Db.Prepare(
                "INSERT INTO tablet_image (tablet_id, picture_id, type, status, face_detected, can_dynamic, "
                "record_id) SELECT tablet_id, picture_id, 2, 0, 1, 0, ? FROM tablet_image WHERE id = ?")
            .BindAll(orderId, imageId)
            .Run();
        m_Db.Prepare("UPDATE tablet_image SET status = 0 WHERE id = ?").BindAll(imageId).Run();
    });
}

}  // namespace hall::server
