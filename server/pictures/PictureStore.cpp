#include "server/pictures/PictureStore.h"

#include <charconv>

namespace hall::server {

namespace {
constexpr std::string_view kPicturePath = "/pictures/";
}

std::int64_t PictureStore::Store(std::string_view bytes, const PictureInfo& info,
                                 std::optional<std::int64_t> ownerUserId, std::int64_t nowSeconds) {
    auto lock = m_Db.Lock();
    auto insert = m_Db.Prepare(
        "INSERT INTO picture (owner_user_id, mime, width, height, data, created_at) VALUES (?, ?, ?, ?, ?, "
        "?)");
    if (ownerUserId) {
        insert.Bind(1, *ownerUserId);
    } else {
        insert.BindNull(1);
    }
    insert.Bind(2, info.mime).Bind(3, info.width).Bind(4, info.height).BindBlob(5, bytes).Bind(6, nowSeconds);
    insert.Run();
    return m_Db.LastInsertId();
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

std::string PictureStore::Url(std::string_view publicUrl, std::int64_t id) {
    return std::string(publicUrl) + std::string(kPicturePath) + std::to_string(id) + "?v=1";
}

std::optional<std::int64_t> PictureStore::IdFromUrl(std::string_view url) {
    std::size_t at = url.find(kPicturePath);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(at + kPicturePath.size());
    std::int64_t id = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    if (ec != std::errc() || end == rest.data() || id <= 0 ||
        (end != rest.data() + rest.size() && *end != '?')) {
        return std::nullopt;
    }
    return id;
}

}  // namespace hall::server
