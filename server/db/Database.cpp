/*
 * Gives each thread its own connection to the store and wraps statements and transactions around
 * it. Current() finds the calling thread's connection or opens one, and statements and
 * transactions made on that thread run on it. The Database owns the connections, while the
 * per-thread table only points at them. Transaction takes the shared writer lock before it begins,
 * and Statement hides how each store reports the id of a new row.
 */
#include "server/db/Database.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <unordered_map>

#include "server/db/PostgresDriver.h"
#include "server/db/SqliteDriver.h"

namespace hall::server {

namespace {

std::atomic<std::uint64_t> g_NextSerial{1};

// Each thread's connection per database, by the database's serial.
thread_local std::unordered_map<std::uint64_t, ConnectionDriver*> t_Connections;

// Only the SQLite store is given the writer lock, by reference, so the mutex must outlive the
// store.
std::unique_ptr<StoreDriver> OpenStore(const DbTarget& target, std::recursive_mutex& writeLock) {
    if (target.dialect == Dialect::Postgres) {
        return OpenPostgresStore(target.location, target.password);
    }
    return OpenSqliteStore(target.location, writeLock);
}

DbTarget TargetOf(const std::string& location) {
    std::string error;
    auto target = ParseDbTarget(location, &error);
    if (!target) {
        throw DbError(error);
    }
    return *target;
}

}  // namespace

// Members are built in the order they are declared, so m_WriteMutex exists by the time OpenStore
// receives it.
Database::Database(const DbTarget& target)
    : m_Dialect(target.dialect), m_Serial(g_NextSerial++), m_Store(OpenStore(target, m_WriteMutex)) {
    // Connecting here reports a bad target at once, not on the first request.
    Current();
}

Database::Database(const std::string& location) : Database(TargetOf(location)) {}

// Clears the entry of the destroying thread alone. Entries in other threads stay behind but are
// not looked up again, since a serial is not handed out twice.
Database::~Database() {
    t_Connections.erase(m_Serial);
}

ConnectionDriver& Database::Current() {
    auto found = t_Connections.find(m_Serial);
    if (found != t_Connections.end()) {
        return *found->second;
    }
    // Opened outside the pool lock, so a slow connect does not hold up other threads; the lock
    // guards only the shared vector.
    auto connection = m_Store->Open();
    ConnectionDriver* raw = connection.get();
    {
        std::lock_guard guard(m_PoolMutex);
        m_Connections.push_back(std::move(connection));
    }
    t_Connections.emplace(m_Serial, raw);
    return *raw;
}

void Database::PauseBeforeRetry(int attempt) {
    // A random pause that grows, so two servers that collided do not collide again in step.
    thread_local std::minstd_rand random(std::random_device{}());
    // The upper bound doubles each time: 1 to 8 ms after the first attempt, 1 to 512 ms after the
    // seventh.
    std::uniform_int_distribution<int> pause(1, 4 << attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
}

void Database::ExecScript(const std::string& sql) {
    auto lock = Lock();
    Current().Exec(sql);
}

Statement Database::Prepare(std::string_view sql) {
    ConnectionDriver& connection = Current();
    return Statement(connection.Prepare(sql), connection, false);
}

// PostgreSQL hands back the id as a result row, so the clause is added here and the SQL passed in
// must not have its own RETURNING.
Statement Database::PrepareInsert(std::string_view sql) {
    ConnectionDriver& connection = Current();
    if (m_Dialect == Dialect::Postgres) {
        return Statement(connection.Prepare(std::string(sql) + " RETURNING id"), connection, true);
    }
    return Statement(connection.Prepare(sql), connection, false);
}

int Database::Changes() {
    return Current().Changes();
}

Statement::Statement(std::unique_ptr<StatementDriver> driver, ConnectionDriver& connection, bool returnsId)
    : m_Driver(std::move(driver)), m_Connection(&connection), m_ReturnsId(returnsId) {}

Statement& Statement::Bind(int index, double value) {
    m_Driver->BindReal(index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    m_Driver->BindText(index, value);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    m_Driver->BindBlob(index, bytes);
    return *this;
}

Statement& Statement::BindNull(int index) {
    m_Driver->BindNull(index);
    return *this;
}

bool Statement::Step() {
    return m_Driver->Step();
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::RunInsert() {
    if (!m_ReturnsId) {
        Run();
        return m_Connection->LastInsertId();
    }
    if (!Step()) {
        throw DbError("an insert returned no id");
    }
    // Read before the statement is run to its end, because stepping on leaves this row.
    std::int64_t id = Int(0);
    Run();
    return id;
}

std::int64_t Statement::Int(int column) const {
    return m_Driver->Int(column);
}

double Statement::Real(int column) const {
    return m_Driver->Real(column);
}

std::string Statement::Text(int column) const {
    return m_Driver->Text(column);
}

std::string Statement::Blob(int column) const {
    return m_Driver->Blob(column);
}

bool Statement::IsNull(int column) const {
    return m_Driver->IsNull(column);
}

// No row and a NULL in the first column both answer nothing, as with a SUM over no rows.
std::optional<std::int64_t> Statement::ScalarInt() {
    if (!Step() || IsNull(0)) {
        return std::nullopt;
    }
    return Int(0);
}

// The lock is taken before BEGIN. The destructor's body rolls back before the members go, so the
// lock is still held during the rollback.
Transaction::Transaction(Database& db, Isolation isolation) : m_Lock(db.Lock()), m_Connection(db.Current()) {
    m_Connection.Begin(isolation);
}

Transaction::~Transaction() {
    if (!m_Done) {
        m_Connection.Rollback();
    }
}

void Transaction::Commit() {
    m_Connection.Commit();
    // Reached only when the commit did not throw; otherwise the destructor still rolls back.
    m_Done = true;
}

}  // namespace hall::server
