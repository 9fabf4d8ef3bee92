/*
 * Saves pictures as database rows and translates between row ids and the URLs that name them.
 * Store gives each row a fresh random public id, Url reads that id back to build a link, and
 * IdFromUrl cuts the key out of a link and hands it to Resolve. Both directions try an in-memory
 * map under a shared lock first, query the database without holding that lock, and take the
 * exclusive lock just to add what was found.
 */
#include "server/pictures/PictureStore.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>

namespace hall::server {

namespace {

constexpr std::string_view kPicturePath = "/pictures/";
constexpr std::size_t kPublicIdLength = 32;

// Uppercase hex digits do not count, so such a key goes on to the numeric form in ResolveStored
// and fails there.
bool IsPublicId(std::string_view key) {
    return key.size() == kPublicIdLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string PictureStore::NewPublicId() {
    std::array<unsigned char, kPublicIdLength / 2> bytes{};
    // RAND_bytes reports success with 1 alone; on anything else the array may still hold its
    // zeros, so throwing keeps a predictable id out of the table.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw DbError("no random bytes for a picture id");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xA7 becomes "a7", and 16 bytes give the 32 digits that
        // IsPublicId expects.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0xF]);
    }
    return id;
}

std::int64_t PictureStore::Store(std::string_view bytes, const PictureInfo& info,
                                 std::optional<std::int64_t> ownerUserId, std::int64_t nowSeconds) {
    auto insert = m_Db.PrepareInsert(
        "INSERT INTO picture (owner_user_id, mime, width, height, data, created_at, public_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (ownerUserId) {
        insert.Bind(1, *ownerUserId);
    } else {
        insert.BindNull(1);
    }
    insert.Bind(2, info.mime).Bind(3, info.width).Bind(4, info.height).BindBlob(5, bytes).Bind(6, nowSeconds);
    insert.Bind(7, NewPublicId());
    return insert.RunInsert();
}

std::optional<StoredPicture> PictureStore::Load(std::int64_t id) {
    auto select = m_Db.Prepare("SELECT mime, width, height, data FROM picture WHERE id = ?");
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return StoredPicture{select.Text(0), static_cast<int>(select.Int(1)), static_cast<int>(select.Int(2)),
                         select.Blob(3)};
}

std::optional<PictureInfo> PictureStore::Info(std::int64_t id) {
    auto select = m_Db.Prepare("SELECT mime, width, height FROM picture WHERE id = ?");
    select.Bind(1, id);
    if (!select.Step()) {
        return std::nullopt;
    }
    return PictureInfo{select.Text(0), static_cast<int>(select.Int(1)), static_cast<int>(select.Int(2))};
}

std::optional<std::int64_t> PictureStore::Resolve(std::string_view key) {
    {
        std::shared_lock shared(m_IdsMutex);
        if (auto found = m_Resolved.find(key); found != m_Resolved.end()) {
            return found->second;
        }
    }
    std::optional<std::int64_t> id = ResolveStored(key);
    if (id) {
        // Only what names a picture is kept: keys that name none cannot fill the map.
        std::unique_lock exclusive(m_IdsMutex);
        // Two threads may miss together and both query; emplace then leaves the first entry as it
        // is.
        m_Resolved.emplace(std::string(key), *id);
    }
    return id;
}

std::optional<std::int64_t> PictureStore::ResolveStored(std::string_view key) {
    if (IsPublicId(key)) {
        auto select = m_Db.Prepare("SELECT id FROM picture WHERE public_id = ?");
        select.Bind(1, key);
        return select.ScalarInt();
    }
    std::int64_t id = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key must be one positive number: "12" passes, while "12a" stops early, "-5" is not
    // positive and a value too large for 64 bits sets ec.
    if (ec != std::errc() || end != key.data() + key.size() || id <= 0) {
        return std::nullopt;
    }
    auto select = m_Db.Prepare("SELECT id FROM picture WHERE id = ? AND numeric_url = 1");
    select.Bind(1, id);
    return select.ScalarInt();
}

std::string PictureStore::Url(std::string_view publicUrl, std::int64_t id) {
    std::string publicId;
    {
        std::shared_lock shared(m_IdsMutex);
        if (auto found = m_PublicIds.find(id); found != m_PublicIds.end()) {
            publicId = found->second;
        }
    }
    if (publicId.empty()) {
        auto select = m_Db.Prepare("SELECT public_id FROM picture WHERE id = ?");
        select.Bind(1, id);
        // A missing row or one without a public id answers an empty string and is not remembered,
        // so the next call asks the database again.
        if (!select.Step() || select.IsNull(0)) {
            return "";
        }
        publicId = select.Text(0);
        std::unique_lock exclusive(m_IdsMutex);
        m_PublicIds.emplace(id, publicId);
    }
    return std::string(publicUrl) + std::string(kPicturePath) + publicId + "?v=1";
}

std::optional<std::int64_t> PictureStore::IdFromUrl(std::string_view url) {
    std::size_t at = url.find(kPicturePath);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view key = url.substr(at + kPicturePath.size());
    // From "/pictures/ab?v=1" this leaves "ab"; without a '?' find gives npos and the whole rest
    // is the key.
    key = key.substr(0, key.find('?'));
    return Resolve(key);
}

}  // namespace hall::server
