#include "server/http/Auth.h"

#include <openssl/evp.h>

#include <array>

namespace hall::server {

std::string TokenDigest(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

void StoreToken(Database& db, std::string_view token, std::int64_t userId) {
    auto lock = db.Lock();
    db.Prepare(
          "INSERT INTO access_token (token_hash, user_id) VALUES (?, ?) "
          "ON CONFLICT (token_hash) DO UPDATE SET user_id = excluded.user_id")
        .BindAll(TokenDigest(token), userId)
        .Run();
}

std::optional<Viewer> FindViewer(Database& db, const httplib::Request& req) {
    std::string token = req.get_header_value(kTokenHeader);
    if (token.empty()) {
        return std::nullopt;
    }
    std::string digest = TokenDigest(token);
    auto select = db.Prepare(
        "SELECT u.id, u.name FROM access_token t JOIN app_user u ON u.id = t.user_id WHERE t.token_hash = ?");
    select.Bind(1, digest);
    if (!select.Step()) {
        return std::nullopt;
    }
    return Viewer{select.Int(0), select.Text(1)};
}

}  // namespace hall::server
