#pragma once

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hall::server {

// Thrown for failures of the database itself (I/O, a broken schema); handlers turn it into an
// unsuccessful envelope, never into a crash.
class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement;

// One SQLite connection in WAL mode with foreign keys on. Requests share it under `Lock()`, which
// keeps every read-check-write sequence (a purchase and its charge) free of interleavings.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters (schema, pragmas). Never for values from outside.
    void ExecScript(const char* sql);
    Statement Prepare(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_Mutex); }
    sqlite3* Handle() const { return m_Db; }

private:
    sqlite3* m_Db = nullptr;
    std::recursive_mutex m_Mutex;
};

// A prepared statement; values are bound by position (1-based), never spliced into the text.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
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

    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
};

// BEGIN IMMEDIATE on construction; rolled back unless Commit() ran, so an early return or an
// exception never leaves half a change.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_Db;
    bool m_Done = false;
};

}  // namespace hall::server
