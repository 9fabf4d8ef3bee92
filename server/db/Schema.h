#pragma once

#include <cstdint>

#include "server/db/Database.h"

namespace hall::server {

// Creates the tables when missing and brings them to the latest version, in one transaction; a
// database made by this version opens unchanged.
void ApplySchema(Database& db);

// Records the schema's version in the database (migrations, and tests that make an older one).
void WriteSchemaVersion(Database& db, std::int64_t version);

// After rows were written with ids of their own (the demo seed): rows added later get ids past
// them. Nothing to do where a new id is always past the largest (SQLite).
void SyncGeneratedIds(Database& db);

}  // namespace hall::server
