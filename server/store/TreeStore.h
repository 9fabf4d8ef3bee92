#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

struct TreeMemberRow {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::int64_t> picture;
    // Zero: no father in the tree.
    std::int64_t fatherId = 0;
    std::string fatherName;
};

// What the tree says of a user.
struct TreeCardRow {
    std::string name;
    int sex = 0;
    std::optional<std::int64_t> picture;
    std::string fatherName;
    std::string motherName;
    std::string mateName;
    std::string hjAddress;
    std::string introduction;
    std::string genealogyName;
    std::string generationText;
};

// The family tree of each group.
class TreeStore {
public:
    explicit TreeStore(Database& db) : m_Db(db) {}

    std::vector<TreeMemberRow> WithRelation(std::int64_t groupId, const std::string& relationKey);
    std::int64_t Add(std::int64_t groupId, const std::string& name, const std::string& relationKey,
                     std::int64_t now);
    // The user's entry in the tree of one of the viewer's own groups.
    std::optional<TreeCardRow> Card(std::int64_t viewerId, std::int64_t userId);

private:
    Database& m_Db;
};

}  // namespace hall::server
