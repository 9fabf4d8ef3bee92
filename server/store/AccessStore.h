#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/db/Database.h"
#include "server/store/Members.h"

namespace hall::server {

// The records a viewer's request may name by id, each found through its hall.
enum class RecordKind { Hall, Group, Tablet, GroupTablet, Wish };

// Tokens (kept as digests only) and who may see what.
class AccessStore {
public:
    explicit AccessStore(Database& db) : m_Db(db) {}

    std::optional<Viewer> ViewerOfToken(const std::string& tokenDigest);
    void SaveToken(const std::string& tokenDigest, std::int64_t userId);

    // The hall of a living record and the viewer's place there; nothing when the record is missing,
    // deleted, or in a hall of a group the viewer is not in.
    std::optional<HallAccess> Find(RecordKind kind, std::int64_t viewerId, std::int64_t id);
    // The hall of the first group the viewer joined.
    std::optional<HallAccess> OwnGroup(std::int64_t viewerId);

private:
    std::optional<HallAccess> Resolve(const char* hallOfRecordSql, std::int64_t viewerId, std::int64_t id);

    Database& m_Db;
};

}  // namespace hall::server
