#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "server/db/DbError.h"
#include "server/db/DbTarget.h"
#include "server/db/Driver.h"

namespace hall::server {

class Statement;

// The server's database, on whichever store the target names. Every thread works on a connection
// of its own (opened on first use, its prepared statements kept), so reads run in parallel. The
// SQL is the same for every store; `?` marks a bound value. Writers are serialised in-process: a
// Transaction holds the writer lock from BEGIN to COMMIT, and `Lock()` gives the same lock to a
// sequence that must see no other writer of this process in between. Between processes
// (several servers on one PostgreSQL database) the transaction's isolation keeps them apart.
class Database {
public:
    explicit Database(const DbTarget& target);
    // A SQLite file or a connection URI, the password from the environment.
    explicit Database(const std::string& location);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Dialect GetDialect() const { return m_Dialect; }

    // Runs statements without parameters (schema, maintenance). Never for values from outside.
    void ExecScript(const std::string& sql);
    Statement Prepare(std::string_view sql);
    // An INSERT into a table with an `id` column; Statement::RunInsert() answers the new id.
    Statement PrepareInsert(std::string_view sql);
    // Rows changed by this thread's last INSERT, UPDATE or DELETE.
    int Changes();

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_WriteMutex); }

    // Runs `work` in one transaction and commits it; when another transaction got in the way, the
    // whole of `work` runs again (a few times). `work` must read what it decides on inside.
    template <class Work>
    auto Transact(Work&& work, Isolation isolation = Isolation::Serializable) -> decltype(work());

private:
    friend class Transaction;
    ConnectionDriver& Current();
    static void PauseBeforeRetry(int attempt);

    Dialect m_Dialect;
    // Tells this database's connections apart in the per-thread table, across reused addresses.
    std::uint64_t m_Serial;
    std::recursive_mutex m_WriteMutex;
    std::unique_ptr<StoreDriver> m_Store;
    std::mutex m_PoolMutex;
    // Destroyed before the store they belong to.
    std::vector<std::unique_ptr<ConnectionDriver>> m_Connections;
};

// A prepared statement on the thread's connection; values are bound by position (1-based),
// never spliced into the text.
class Statement {
public:
    Statement(std::unique_ptr<StatementDriver> driver, ConnectionDriver& connection, bool returnsId);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;

    template <std::integral T>
    Statement& Bind(int index, T value) {
        m_Driver->BindInt(index, static_cast<std::int64_t>(value));
        return *this;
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
    // Runs an INSERT made by PrepareInsert; answers the id of the new row.
    std::int64_t RunInsert();

    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::string Blob(int column) const;
    bool IsNull(int column) const;

    // First column of the first row, if there is a row.
    std::optional<std::int64_t> ScalarInt();

private:
    std::unique_ptr<StatementDriver> m_Driver;
    ConnectionDriver* m_Connection;
    bool m_ReturnsId;
};

// Takes the writer lock and begins a transaction; rolled back unless Commit() ran, so an early
// return or an exception never leaves half a change. Database::Transact adds the retry.
class Transaction {
public:
    explicit Transaction(Database& db, Isolation isolation = Isolation::Serializable);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    std::unique_lock<std::recursive_mutex> m_Lock;
    ConnectionDriver& m_Connection;
    bool m_Done = false;
};

template <class Work>
auto Database::Transact(Work&& work, Isolation isolation) -> decltype(work()) {
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(*this, isolation);
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                tx.Commit();
                return;
            } else {
                auto result = work();
                tx.Commit();
                return result;
            }
        } catch (const DbConflict&) {
            if (attempt == kAttempts) {
                throw;
            }
        }
        PauseBeforeRetry(attempt);
    }
}

}  // namespace hall::server
