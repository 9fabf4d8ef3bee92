#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

// A photo of a tablet, as a moving-picture order looks at it.
struct PhotoRow {
    std::int64_t tabletId = 0;
    std::int64_t pictureId = 0;
    int type = 0;
    // 1 while a moving picture of it is being made.
    int status = 0;
    bool faceDetected = false;
    bool canDynamic = false;
};

struct MovingPictureOrder {
    std::int64_t imageId = 0;
    std::int64_t userId = 0;
    // The user's first moving picture costs less.
    std::int64_t firstCost = 0;
    std::int64_t cost = 0;
    std::int64_t doneAtMs = 0;
};

enum class OrderOutcome { Placed, AlreadyMaking, ShortBalance };

// Moving-picture orders: the charge, the order and its clip, and the moving picture added to the
// tablet once the order's time has come.
class MovingPictureStore {
public:
    explicit MovingPictureStore(Database& db) : m_Db(db) {}

    std::optional<PhotoRow> Photo(std::int64_t imageId);
    void MarkFaceChecked(std::int64_t imageId, bool canDynamic);

    // In one transaction: charged, the photo marked, the order recorded, and the clip stored by
    // `storeClip` (which answers its picture id) and tied to the order.
    OrderOutcome Order(const MovingPictureOrder& order, const std::function<std::int64_t()>& storeClip);
    // The clip of an order, when it has one (orders placed before clips were made have none).
    std::optional<std::int64_t> ClipOf(std::int64_t orderId);

    // (order, photo) of the orders due by now.
    std::vector<std::pair<std::int64_t, std::int64_t>> Due(std::int64_t nowMs);
    // Adds the moving picture right after its photo; an order finished already is left alone.
    void Finish(std::int64_t orderId, std::int64_t imageId);

private:
    Database& m_Db;
};

}  // namespace hall::server
