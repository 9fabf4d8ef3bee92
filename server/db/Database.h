#pragma once

#include <sqlite3.h>

#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hall::server {

// Thrown for failures of the database itself (I/O, a broken schema); handlers turn it into an
// unsuccessful envelope, never into a crash.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement;
class Connection;

// One SQLite file in WAL mode with foreign keys on. Every thread works on a connection of its own
// (opened on first use, its prepared statements kept), so reads run in parallel. Writers are
// serialised in-process: a Transaction holds the writer lock from BEGIN to COMMIT, and a lone
// write statement takes it for its step; `Lock()` gives the same lock to a read-check-write
// sequence that must see no other writer in between. The log is copied back into the file by a
// thread of its own, so no writer waits for that copy and its flush while holding the lock.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters (schema, pragmas). Never for values from outside.
    void ExecScript(const char* sql);
    Statement Prepare(std::string_view sql);
    std::int64_t LastInsertId();
    int Changes();

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_WriteMutex); }

private:
    friend class Statement;
    friend class Transaction;
    Connection& Current();

    std::string m_Path;
    // Tells this database's connections apart in the per-thread table, across reused addresses.
    std::uint64_t m_Serial;
    std::recursive_mutex m_WriteMutex;
    std::mutex m_PoolMutex;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    bool m_Stopping = false;
    // Last: it uses the members above and is stopped first.
    std::thread m_Checkpointer;
};

// A prepared statement, borrowed from the thread's connection and handed back reset; values are
// bound by position (1-based), never spliced into the text.
class Statement {
public:
    Statement(Database& db, Connection& connection, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    template <std::integral T>
    Statement& Bind(int index, T value) {
        return BindInt64(index, static_cast<std::int64_t>(value));
    }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    // Binds every argument in order starting at 1.
    template <typename... Args>
    Statement& BindAll(const Args&... args) {
        int index = 1;
        (Bind(index++, args), ...);
        return *this;
    }

    // True while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;
    bool IsNull(int column) const;

    // First column of the first row, if there is a row.
    std::optional<std::int64_t> ScalarInt();

private:
    Statement& BindInt64(int index, std::int64_t value);
    void Check(int rc);

    Database* m_Db;
    sqlite3* m_Handle;
    sqlite3_stmt* m_Stmt = nullptr;
    // A statement of the connection's cache goes back there; a second one of the same text at
    // once (nested use) is finalised instead.
    bool* m_CacheSlotBusy = nullptr;
};

// Takes the writer lock and runs BEGIN IMMEDIATE; rolled back unless Commit() ran, so an early
// return or an exception never leaves half a change.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_Db;
    std::unique_lock<std::recursive_mutex> m_Lock;
    bool m_Done = false;
};

}  // namespace hall::server
