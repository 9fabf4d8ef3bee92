/*
 * Links access tokens to users: StoreToken saves a token's digest with a user id, and FindViewer
 * digests the request's header the same way to look it up, so changing TokenDigest would leave
 * saved tokens unmatched.
 */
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
        // High half first: the byte 0xA3 becomes "a3", and 32 bytes become 64 characters.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

void StoreToken(Database& db, std::string_view token, std::int64_t userId) {
    AccessStore(db).SaveToken(TokenDigest(token), userId);
}

std::optional<Viewer> FindViewer(AccessStore& access, const httplib::Request& req) {
    std::string token = req.get_header_value(kTokenHeader);
    if (token.empty()) {
        return std::nullopt;
    }
    return access.ViewerOfToken(TokenDigest(token));
}

}  // namespace hall::server
