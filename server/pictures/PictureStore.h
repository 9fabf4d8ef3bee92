#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/db/Database.h"
#include "server/pictures/ImageCodec.h"

namespace hall::server {

struct StoredPicture {
    std::string mime;
    int width = 0;
    int height = 0;
    std::string data;
};

// Pictures live in the database with everything else, so a copied database file is a whole backup.
class PictureStore {
public:
    explicit PictureStore(Database& db) : m_Db(db) {}

    // Stores a picture already checked by SniffPicture; answers its id.
    std::int64_t Store(std::string_view bytes, const PictureInfo& info,
                       std::optional<std::int64_t> ownerUserId, std::int64_t nowSeconds);
    std::optional<StoredPicture> Load(std::int64_t id);
    std::optional<PictureInfo> Info(std::int64_t id);

    // The URL carries a query already, so a client's "&x-oss-process=..." appends cleanly.
    static std::string Url(std::string_view publicUrl, std::int64_t id);
    // The picture id of a URL made by Url() (whatever its host), or nothing.
    static std::optional<std::int64_t> IdFromUrl(std::string_view url);

private:
    Database& m_Db;
};

}  // namespace hall::server
