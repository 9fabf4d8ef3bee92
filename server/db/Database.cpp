#include "server/db/Database.h"

#include <atomic>
#include <chrono>
#include <unordered_map>
#include <utility>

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

std::atomic<std::uint64_t> g_NextSerial{1};

// Enough for every statement text the server has; past it statements are prepared each time.
constexpr std::size_t kMaxCachedStatements = 512;

constexpr std::chrono::milliseconds kCheckpointInterval{100};

}  // namespace

// One thread's SQLite connection and the statements it has prepared.
class Connection {
public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_Db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
            sqlite3_close(m_Db);
            throw DbError("cannot open database " + path + ": " + message);
        }
        // Writers of this process wait on the writer lock; this covers other processes on the file.
        sqlite3_busy_timeout(m_Db, 5000);
        try {
            // NORMAL keeps every committed transaction across a killed process; only a power loss
            // can drop the last ones, and never leaves the file inconsistent.
            Exec(m_Db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                 "PRAGMA wal_autocheckpoint=0;");
        } catch (...) {
            sqlite3_close(m_Db);
            throw;
        }
    }
    ~Connection() {
        for (auto& [sql, slot] : m_Cache) {
            sqlite3_finalize(slot.stmt);
        }
        sqlite3_close(m_Db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return m_Db; }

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

private:
    sqlite3* m_Db = nullptr;
    std::unordered_map<std::string, Slot> m_Cache;
};

namespace {
// Each thread's connection per database, by the database's serial.
thread_local std::unordered_map<std::uint64_t, Connection*> t_Connections;
}  // namespace

Database::Database(const std::string& path) : m_Path(path), m_Serial(g_NextSerial++) {
    // Opening here reports a bad path at once, not on the first request.
    Current();
    m_Checkpointer = std::thread([this] {
        std::unique_lock lock(m_StopMutex);
        while (!m_StopSignal.wait_for(lock, kCheckpointInterval, [this] { return m_Stopping; })) {
            // PASSIVE copies what no reader still needs and never blocks a writer.
            sqlite3_wal_checkpoint_v2(Current().Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                      nullptr);
        }
    });
}

Database::~Database() {
    {
        std::lock_guard guard(m_StopMutex);
        m_Stopping = true;
    }
    m_StopSignal.notify_all();
    m_Checkpointer.join();
    t_Connections.erase(m_Serial);
}

Connection& Database::Current() {
    auto found = t_Connections.find(m_Serial);
    if (found != t_Connections.end()) {
        return *found->second;
    }
    auto connection = std::make_unique<Connection>(m_Path);
    Connection* raw = connection.get();
    {
        std::lock_guard guard(m_PoolMutex);
        m_Connections.push_back(std::move(connection));
    }
    t_Connections.emplace(m_Serial, raw);
    return *raw;
}

void Database::ExecScript(const char* sql) {
    auto lock = Lock();
    Exec(Current().Handle(), sql);
}

Statement Database::Prepare(std::string_view sql) {
    return Statement(*this, Current(), sql);
}

std::int64_t Database::LastInsertId() {
    return sqlite3_last_insert_rowid(Current().Handle());
}

int Database::Changes() {
    return sqlite3_changes(Current().Handle());
}

Statement::Statement(Database& db, Connection& connection, std::string_view sql)
    : m_Db(&db), m_Handle(connection.Handle()) {
    if (Connection::Slot* slot = connection.CachedSlot(sql)) {
        slot->busy = true;
        m_Stmt = slot->stmt;
        m_CacheSlotBusy = &slot->busy;
        return;
    }
    if (sqlite3_prepare_v2(m_Handle, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr) !=
        SQLITE_OK) {
        Fail(m_Handle, "prepare failed for \"" + std::string(sql) + "\"");
    }
}

Statement::~Statement() {
    if (m_CacheSlotBusy) {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
        *m_CacheSlotBusy = false;
    } else {
        sqlite3_finalize(m_Stmt);
    }
}

Statement::Statement(Statement&& other) noexcept
    : m_Db(other.m_Db),
      m_Handle(other.m_Handle),
      m_Stmt(std::exchange(other.m_Stmt, nullptr)),
      m_CacheSlotBusy(std::exchange(other.m_CacheSlotBusy, nullptr)) {}

void Statement::Check(int rc) {
    if (rc != SQLITE_OK) {
        Fail(m_Handle, "bind failed");
    }
}

Statement& Statement::BindInt64(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(m_Stmt, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(m_Stmt, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    Check(sqlite3_bind_text(m_Stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    Check(sqlite3_bind_blob(m_Stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(m_Stmt, index));
    return *this;
}

bool Statement::Step() {
    int rc = 0;
    if (!sqlite3_stmt_readonly(m_Stmt) && sqlite3_get_autocommit(m_Handle)) {
        // A lone write outside a transaction: wait for the other writers here, not in SQLite's
        // sleeping busy handler.
        auto lock = m_Db->Lock();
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
    Fail(m_Handle, "step failed");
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

Transaction::Transaction(Database& db) : m_Db(db), m_Lock(db.Lock()) {
    m_Db.ExecScript("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!m_Done) {
        sqlite3_exec(m_Db.Current().Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit() {
    m_Db.ExecScript("COMMIT");
    m_Done = true;
}

}  // namespace hall::server
