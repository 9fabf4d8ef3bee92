#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/db/Database.h"
#include "server/pictures/DecodeGate.h"
#include "server/pictures/ImageCodec.h"
#include "server/pictures/PictureCache.h"

namespace hall::server {

struct StoredPicture {
    std::string mime;
    int width = 0;
    int height = 0;
    std::string data;
};

// Pictures live in the database with everything else, so a copied database file is a whole backup.
// They are served without a token, so a URL names a picture by a random public id that cannot be
// guessed from another one; the numeric URLs of before stay valid only for pictures that a stored
// record held then.
class PictureStore {
public:
    PictureStore(Database& db, std::int64_t decodeBudgetPixels, std::size_t cacheBytes)
        : m_Db(db), m_Cache(cacheBytes), m_Decodes(decodeBudgetPixels) {}

    // Stores a picture already checked by SniffPicture; answers its id.
    std::int64_t Store(std::string_view bytes, const PictureInfo& info,
                       std::optional<std::int64_t> ownerUserId, std::int64_t nowSeconds);
    std::optional<StoredPicture> Load(std::int64_t id);
    std::optional<PictureInfo> Info(std::int64_t id);

    // The picture a URL's path segment names, or nothing.
    std::optional<std::int64_t> Resolve(std::string_view key);
    // The URL carries a query already, so a client's "&x-oss-process=..." appends cleanly.
    std::string Url(std::string_view publicUrl, std::int64_t id);
    // The picture of a URL made by Url() (whatever its host), or nothing.
    std::optional<std::int64_t> IdFromUrl(std::string_view url);

    // 128 random bits, as 32 hex digits.
    static std::string NewPublicId();

    PictureCache& Cache() { return m_Cache; }
    DecodeGate& Decodes() { return m_Decodes; }

private:
    Database& m_Db;
    // Public ids never change: looked up once per picture.
    std::shared_mutex m_IdsMutex;
    std::unordered_map<std::int64_t, std::string> m_PublicIds;
    PictureCache m_Cache;
    DecodeGate m_Decodes;
};

}  // namespace hall::server
