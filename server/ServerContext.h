#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "server/content/ItemTable.h"
#include "server/db/Database.h"
#include "server/pictures/MovingPicture.h"
#include "server/pictures/PictureStore.h"
#include "server/store/Stores.h"

namespace hall::server {

// Milliseconds since the epoch; tests hand in a clock they can move.
using NowFunction = std::function<std::int64_t()>;

inline std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct ServerLimits {
    std::size_t uploadMaxBytes = 8 * 1024 * 1024;
    int pictureMaxSide = 8192;
    // Decoding costs 3 bytes a pixel: the area is capped too (at upload and whenever one is decoded),
    // and so are the pixels of all the pictures being decoded at once.
    std::int64_t pictureMaxPixels = 24 * 1000 * 1000;
    std::int64_t decodeBudgetPixels = 48 * 1000 * 1000;
    // Served pictures kept in memory, as stored and resized.
    std::size_t pictureCacheBytes = 64 * 1024 * 1024;
    std::int64_t dynamicPictureDelayMs = 10000;
    int dynamicPictureCost = 100;
    int dynamicPictureFirstCost = 50;
};

// What every handler works with; owned by HallServer and outliving every request.
struct ServerContext {
    // The demo seed writes here directly; handlers go through `store`.
    Database& db;
    Stores& store;
    PictureStore& pictures;
    const ItemTable& items;
    std::filesystem::path contentDir;
    std::string publicUrl;
    ServerLimits limits;
    NowFunction nowMs;
    // Whether /dev/pay and /dev/upload exist.
    bool devEndpoints = false;
    // Empty = no moving picture can be made.
    MovingPictureRenderer renderMovingPicture;

    std::int64_t NowSeconds() const { return nowMs() / 1000; }
    std::string PictureUrl(std::int64_t pictureId) const { return pictures.Url(publicUrl, pictureId); }
};

}  // namespace hall::server
