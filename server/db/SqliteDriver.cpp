#include "server/db/SqliteDriver.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <thread>
#include <unordered_map>

#include "server/db/DbError.h"

namespace hall::server {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DbError(what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("sql script failed: " + message);
    }
}

// Enough for every statement text the server has; past it statements are prepared each time.
constexpr std::size_t kMaxCachedStatements = 512;

constexpr std::chrono::milliseconds kCheckpointInterval{100};

sqlite3* OpenFile(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DbError("cannot open database " + path + ": " + message);
    }
    // Writers of this process wait on the writer lock; this covers other processes on the file.
    sqlite3_busy_timeout(db, 5000);
    try {
        // NORMAL keeps every committed transaction across a killed process; only a power loss
        // can drop the last ones, and never leaves the file inconsistent.
        Exec(db,
             "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
             "PRAGMA wal_autocheckpoint=0;");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

class SqliteStatement : public StatementDriver {
public:
    // A statement of the connection's cache goes back there (`busy` cleared); one prepared for
    // this use alone (`busy` null) is finalised.
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt, bool* busy, std::recursive_mutex& writeLock)
        : m_Db(db), m_Stmt(stmt), m_Busy(busy), m_WriteLock(writeLock) {}
    ~SqliteStatement() override {
        if (m_Busy) {
            sqlite3_reset(m_Stmt);
            sqlite3_clear_bindings(m_Stmt);
            *m_Busy = false;
        } else {
            sqlite3_finalize(m_Stmt);
        }
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void BindInt(int index, std::int64_t value) override { Check(sqlite3_bind_int64(m_Stmt, index, value)); }
    void BindReal(int index, double value) override { Check(sqlite3_bind_double(m_Stmt, index, value)); }
    void BindText(int index, std::string_view value) override {
        Check(
            sqlite3_bind_text(m_Stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    }
    void BindBlob(int index, std::string_view bytes) override {
        Check(
            sqlite3_bind_blob(m_Stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    }
    void BindNull(int index) override { Check(sqlite3_bind_null(m_Stmt, index)); }

    bool Step() override {
        int rc = 0;
        if (!sqlite3_stmt_readonly(m_Stmt) && sqlite3_get_autocommit(m_Db)) {
            // A lone write outside a transaction: wait for the other writers here, not in SQLite's
            // sleeping busy handler.
            std::lock_guard lock(m_WriteLock);
            rc = sqlite3_step(m_Stmt);
        } else {
            rc = sqlite3_step(m_Stmt);
        }
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        Fail(m_Db, "step failed");
    }

    std::int64_t Int(int column) const override { return sqlite3_column_int64(m_Stmt, column); }
    double Real(int column) const override { return sqlite3_column_double(m_Stmt, column); }
    std::string Text(int column) const override {
        const unsigned char* text = sqlite3_column_text(m_Stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Stmt, column))
                    : std::string();
    }
    std::string Blob(int column) const override {
        const void* data = sqlite3_column_blob(m_Stmt, column);
        return data ? std::string(static_cast<const char*>(data), sqlite3_column_bytes(m_Stmt, column))
                    : std::string();
    }
    bool IsNull(int column) const override { return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) {
            Fail(m_Db, "bind failed");
        }
    }

    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt;
    bool* m_Busy;
    std::recursive_mutex& m_WriteLock;
};

class SqliteConnection : public ConnectionDriver {
public:
    SqliteConnection(const std::string& path, std::recursive_mutex& writeLock)
        : m_Db(OpenFile(path)), m_WriteLock(writeLock) {}
    ~SqliteConnection() override {
        for (auto& [sql, slot] : m_Cache) {
            sqlite3_finalize(slot.stmt);
        }
        sqlite3_close(m_Db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::unique_ptr<StatementDriver> Prepare(std::string_view sql) override {
        if (Slot* slot = CachedSlot(sql)) {
            slot->busy = true;
            return std::make_unique<SqliteStatement>(m_Db, slot->stmt, &slot->busy, m_WriteLock);
        }
        // Past the cache, or a second use of one text at once (nested use).
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_Db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            Fail(m_Db, "prepare failed for \"" + std::string(sql) + "\"");
        }
        return std::make_unique<SqliteStatement>(m_Db, stmt, nullptr, m_WriteLock);
    }
    void Exec(const std::string& sql) override {
        std::lock_guard lock(m_WriteLock);
        hall::server::Exec(m_Db, sql.c_str());
    }
    // The caller holds the writer lock: IMMEDIATE takes SQLite's at once, so nothing waits in
    // the busy handler halfway through.
    void Begin(Isolation) override { Exec("BEGIN IMMEDIATE"); }
    void Commit() override { Exec("COMMIT"); }
    void Rollback() noexcept override { sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr); }
    int Changes() override { return sqlite3_changes(m_Db); }
    std::int64_t LastInsertId() override { return sqlite3_last_insert_rowid(m_Db); }

private:
    struct Slot {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };

    // A cached statement when the text has one free (or room for one); nullptr otherwise.
    Slot* CachedSlot(std::string_view sql) {
        auto found = m_Cache.find(std::string(sql));
        if (found != m_Cache.end()) {
            return found->second.busy ? nullptr : &found->second;
        }
        if (m_Cache.size() >= kMaxCachedStatements) {
            return nullptr;
        }
        Slot slot;
        if (sqlite3_prepare_v3(m_Db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &slot.stmt, nullptr) != SQLITE_OK) {
            Fail(m_Db, "prepare failed for \"" + std::string(sql) + "\"");
        }
        return &m_Cache.emplace(std::string(sql), slot).first->second;
    }

    sqlite3* m_Db;
    std::recursive_mutex& m_WriteLock;
    std::unordered_map<std::string, Slot> m_Cache;
};

class SqliteStore : public StoreDriver {
public:
    SqliteStore(const std::string& path, std::recursive_mutex& writeLock)
        : m_Path(path), m_WriteLock(writeLock) {
        // The checkpointer's own connection, opened here: a bad path is reported at once.
        m_Checkpointer = std::thread([this, db = OpenFile(m_Path)] {
            std::unique_lock lock(m_StopMutex);
            while (!m_StopSignal.wait_for(lock, kCheckpointInterval, [this] { return m_Stopping; })) {
                // PASSIVE copies what no reader still needs and never blocks a writer.
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            sqlite3_close(db);
        });
    }
    ~SqliteStore() override {
        {
            std::lock_guard guard(m_StopMutex);
            m_Stopping = true;
        }
        m_StopSignal.notify_all();
        m_Checkpointer.join();
    }
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    Dialect GetDialect() const override { return Dialect::Sqlite; }
    std::unique_ptr<ConnectionDriver> Open() override {
        return std::make_unique<SqliteConnection>(m_Path, m_WriteLock);
    }

private:
    std::string m_Path;
    std::recursive_mutex& m_WriteLock;
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    bool m_Stopping = false;
    // Last: it uses the members above and is stopped first.
    std::thread m_Checkpointer;
};

}  // namespace

std::unique_ptr<StoreDriver> OpenSqliteStore(const std::string& path, std::recursive_mutex& writeLock) {
    return std::make_unique<SqliteStore>(path, writeLock);
}

}  // namespace hall::server
