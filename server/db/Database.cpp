#include "server/db/Database.h"

#include <utility>

namespace hall::server {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DbError(what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw DbError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_Db, 5000);
    try {
        // NORMAL keeps every committed transaction across a killed process; only a power loss can
        // drop the last ones, and never leaves the file inconsistent.
        ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    } catch (...) {
        sqlite3_close(m_Db);
        throw;
    }
}

Database::~Database() {
    sqlite3_close(m_Db);
}

void Database::ExecScript(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("sql script failed: " + message);
    }
}

Statement Database::Prepare(std::string_view sql) {
    return Statement(m_Db, sql);
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(m_Db);
}

int Database::Changes() const {
    return sqlite3_changes(m_Db);
}

Statement::Statement(sqlite3* db, std::string_view sql) : m_Db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr) != SQLITE_OK) {
        Fail(db, "prepare failed for \"" + std::string(sql) + "\"");
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_Stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_Db(other.m_Db), m_Stmt(std::exchange(other.m_Stmt, nullptr)) {}

Statement& Statement::BindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_Stmt, index, value) != SQLITE_OK) {
        Fail(m_Db, "bind failed");
    }
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(m_Stmt, index, value) != SQLITE_OK) {
        Fail(m_Db, "bind failed");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    if (sqlite3_bind_text(m_Stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(m_Db, "bind failed");
    }
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob(m_Stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(m_Db, "bind failed");
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(m_Stmt, index) != SQLITE_OK) {
        Fail(m_Db, "bind failed");
    }
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    Fail(m_Db, "step failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(m_Stmt);
    sqlite3_clear_bindings(m_Stmt);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_Stmt, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(m_Stmt, column);
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_Stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Stmt, column))
                : std::string();
}

std::string Statement::Blob(int column) const {
    const void* data = sqlite3_column_blob(m_Stmt, column);
    return data ? std::string(static_cast<const char*>(data), sqlite3_column_bytes(m_Stmt, column))
                : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL;
}

std::optional<std::int64_t> Statement::ScalarInt() {
    if (!Step() || IsNull(0)) {
        return std::nullopt;
    }
    return Int(0);
}

Transaction::Transaction(Database& db) : m_Db(db) {
    m_Db.ExecScript("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!m_Done) {
        sqlite3_exec(m_Db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit() {
    m_Db.ExecScript("COMMIT");
    m_Done = true;
}

}  // namespace hall::server
