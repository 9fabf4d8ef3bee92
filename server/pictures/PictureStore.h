#pragma once

#include <cstdint>
#include <functional>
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
    std::optional<std::int64_t> ResolveStored(std::string_view key);

    // Hashes a std::string or a view of one alike, so a lookup builds no string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    Database& m_Db;
    // Public ids never change, nor does which picture a URL names (pictures are never deleted or
    // renumbered while the server runs): each looked up once.
    std::shared_mutex m_IdsMutex;
    std::unordered_map<std::int64_t, std::string> m_PublicIds;
    std::unordered_map<std::string, std::int64_t, KeyHash, std::equal_to<>> m_Resolved;
    PictureCache m_Cache;
    DecodeGate m_Decodes;
};

}  // namespace hall::server
