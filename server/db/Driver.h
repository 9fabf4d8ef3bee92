#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hall::server {

// The SQL the server writes is the same for every store; what differs is kept behind these.
enum class Dialect { Sqlite, Postgres };

enum class Isolation {
    // Reads and writes see one state of the database, as if transactions ran one after another.
    Serializable,
    // Each statement sees what was committed before it ran (the schema's migration waits for a
    // lock, then must see what the server that held it wrote).
    ReadCommitted,
};

// One prepared statement being run: values bound by position (1-based), rows read by column.
class StatementDriver {
public:
    virtual ~StatementDriver() = default;
    virtual void BindInt(int index, std::int64_t value) = 0;
    virtual void BindReal(int index, double value) = 0;
    virtual void BindText(int index, std::string_view value) = 0;
    virtual void BindBlob(int index, std::string_view bytes) = 0;
    virtual void BindNull(int index) = 0;
    // Runs the statement on the first call; true while a row is available.
    virtual bool Step() = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual double Real(int column) const = 0;
    virtual std::string Text(int column) const = 0;
    virtual std::string Blob(int column) const = 0;
    virtual bool IsNull(int column) const = 0;
};

// One connection, used by one thread at a time, with the statements it has prepared.
class ConnectionDriver {
public:
    virtual ~ConnectionDriver() = default;
    virtual std::unique_ptr<StatementDriver> Prepare(std::string_view sql) = 0;
    // Statements without parameters (schema, transaction control). Never for values from outside.
    virtual void Exec(const std::string& sql) = 0;
    virtual void Begin(Isolation isolation) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE run on this connection.
    virtual int Changes() = 0;
    // The id the last INSERT made, where the store keeps one; stores that return it from the
    // INSERT itself (RETURNING) are asked through the statement's row instead.
    virtual std::int64_t LastInsertId() = 0;
};

}  // namespace hall::server

namespace hall::server {

// A store: opens connections to one database and says which dialect it speaks.
class StoreDriver {
public:
    virtual ~StoreDriver() = default;
    virtual Dialect GetDialect() const = 0;
    virtual std::unique_ptr<ConnectionDriver> Open() = 0;
};

}  // namespace hall::server
