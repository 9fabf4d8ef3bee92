/*
 * Decides from a text which store the server uses and reads the database password from a file. A
 * PostgreSQL URI is checked with libpq but kept as written, and other non-empty text becomes a
 * SQLite path. Both functions answer nothing on failure and put the reason in an optional message.
 */
#include "server/db/DbTarget.h"

#include <libpq-fe.h>

#include <fstream>
#include <memory>

namespace hall::server {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Callers may pass null when they do not want the message.
void Tell(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
}

}  // namespace

std::optional<DbTarget> ParseDbTarget(std::string_view text, std::string* error) {
    if (text.empty()) {
        Tell(error, "the database is not named: give a file path or a postgres:// URI");
        return std::nullopt;
    }
    if (!StartsWith(text, "postgres://") && !StartsWith(text, "postgresql://")) {
        return DbTarget{Dialect::Sqlite, std::string(text), {}};
    }
    // libpq's own parser, so that a password in the query part (?password=) is seen too. Its
    // message may quote the URI, so it is not passed on.
    char* parseError = nullptr;
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(std::string(text).c_str(), &parseError), PQconninfoFree);
    // Freed before the result is checked, so both outcomes release it; null is accepted.
    PQfreemem(parseError);
    if (!options) {
        Tell(error, "the database URI does not parse as a PostgreSQL connection URI");
        return std::nullopt;
    }
    // The array ends at a null keyword. The parser fills in only what the URI itself gives, so a
    // password in PGPASSWORD does not trip this check.
    for (PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (std::string_view(option->keyword) == "password" && option->val && *option->val) {
            Tell(error,
                 "the database URI carries a password, which anyone could read from the process list; "
                 "leave it out and give it in PGPASSWORD, --db-password-file FILE or ~/.pgpass");
            return std::nullopt;
        }
    }
    return DbTarget{Dialect::Postgres, std::string(text), {}};
}

std::optional<std::string> ReadPasswordFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // A file of zero bytes already fails here, while a blank first line gets the "is empty"
    // message below.
    if (!in || !std::getline(in, line)) {
        Tell(error, "cannot read the password file " + path.string());
        return std::nullopt;
    }
    // The file is opened as binary, so a Windows line end leaves its '\r' on the line.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.empty()) {
        Tell(error, "the password file " + path.string() + " is empty");
        return std::nullopt;
    }
    return line;
}

}  // namespace hall::server
