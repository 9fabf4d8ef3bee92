#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

// A wish as one viewer sees it: with its likes and whether the viewer is among them.
struct WishRow {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string userName;
    std::string word;
    std::int64_t createdAt = 0;
    std::int64_t likes = 0;
    bool likedByViewer = false;
};

struct CommentRow {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string userName;
    std::string content;
};

struct CommentRef {
    std::int64_t wishId = 0;
    std::int64_t userId = 0;
};

// Wishes on group tablets, their likes and comments; deleted ones are kept but never shown.
class WishStore {
public:
    explicit WishStore(Database& db) : m_Db(db) {}

    // Newest first.
    std::int64_t Count(std::int64_t groupTabletId);
    std::vector<WishRow> Page(std::int64_t viewerId, std::int64_t groupTabletId, std::int64_t size,
                              std::int64_t offset);
    std::optional<WishRow> Find(std::int64_t viewerId, std::int64_t wishId);
    std::int64_t Add(std::int64_t groupTabletId, std::int64_t userId, const std::string& word,
                     std::int64_t now);
    // Zero when there is no such wish.
    std::int64_t Author(std::int64_t wishId);
    void Delete(std::int64_t wishId);
    // Likes or takes the like back; answers whether it is liked now.
    bool ToggleLike(std::int64_t wishId, std::int64_t userId);

    // Newest first.
    std::int64_t CountComments(std::int64_t wishId);
    std::vector<CommentRow> Comments(std::int64_t wishId, std::int64_t size, std::int64_t offset);
    void AddComment(std::int64_t wishId, std::int64_t userId, const std::string& content, std::int64_t now);
    std::optional<CommentRef> FindComment(std::int64_t commentId);
    void DeleteComment(std::int64_t commentId);

private:
    Database& m_Db;
};

}  // namespace hall::server
