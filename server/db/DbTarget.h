#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/db/Driver.h"

namespace hall::server {

// Where the server keeps its data: a SQLite file, or a PostgreSQL database named by a connection
// URI. The URI never holds the password (it would show in `ps` and in logs); `password` comes from
// a file, and when empty libpq looks in PGPASSWORD and ~/.pgpass (PGPASSFILE) itself.
struct DbTarget {
    Dialect dialect = Dialect::Sqlite;
    std::string location;
    std::string password;
};

// "postgres://..." or "postgresql://..." is a PostgreSQL URI, anything else a file path. Nothing,
// with a message in `error` that never repeats the text, for an empty text, a URI that does not
// parse or one that carries a password.
std::optional<DbTarget> ParseDbTarget(std::string_view text, std::string* error);

// The first line of a password file, without its line end; nothing, with a message, when the file
// cannot be read or is empty.
std::optional<std::string> ReadPasswordFile(const std::filesystem::path& path, std::string* error);

}  // namespace hall::server
