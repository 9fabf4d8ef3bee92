/*
 * Speaks to PostgreSQL through libpq behind the store, connection and statement interfaces. A
 * PgStatement collects bound values and on its first Step hands them to PgConnection::Run, which
 * prepares the text once per session and set of value types and then executes it. The whole result
 * comes back in binary, and the statement walks its rows and decodes each column by the type the
 * server reports. Failures pass through Check and Fail, which tell a conflict that may be retried
 * from other errors.
 */
#include "server/db/PostgresDriver.h"

#include <libpq-fe.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "server/db/DbError.h"

namespace hall::server {

namespace {

// Type ids of the PostgreSQL catalogue (pg_type), fixed since its first releases.
constexpr Oid kBoolOid = 16;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;
constexpr Oid kInt2Oid = 21;
constexpr Oid kInt4Oid = 23;
constexpr Oid kTextOid = 25;
constexpr Oid kFloat4Oid = 700;
constexpr Oid kFloat8Oid = 701;
constexpr Oid kNumericOid = 1700;

constexpr int kTextFormat = 0;
constexpr int kBinaryFormat = 1;

struct ResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// A null state, as when the error did not come from the server, is no conflict.
bool IsConflict(const char* state) {
    // serialization_failure, deadlock_detected
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

// Without a result the reason is held by the connection. The exception type matters:
// Database::Transact runs its work again only for DbConflict.
[[noreturn]] void Fail(PGconn* conn, const PGresult* result, const std::string& what) {
    std::string message = what + ": " + (result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    if (result && IsConflict(PQresultErrorField(result, PG_DIAG_SQLSTATE))) {
        throw DbConflict(message);
    }
    throw DbError(message);
}

// Takes ownership at once, so the result is freed even when Fail throws. A null result counts as a
// fatal error.
Result Check(PGconn* conn, PGresult* raw, const std::string& what) {
    Result result(raw);
    ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail(conn, result.get(), what);
    }
    return result;
}

// `?` marks become `$1`, `$2`, ... outside quoted text; answers how many there were.
int Number(std::string_view sql, std::string& out) {
    int count = 0;
    char quote = 0;
    // For example, `a = '?' AND b = ?` becomes `a = '?' AND b = $1` and answers 1. A doubled quote
    // inside a text closes and reopens it, so it needs no case of its own.
    for (char c : sql) {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += '$' + std::to_string(++count);
            continue;
        }
        out.push_back(c);
    }
    return count;
}

std::uint64_t BigEndian(const char* bytes, int length) {
    std::uint64_t value = 0;
    for (int i = 0; i < length; ++i) {
        // The cast keeps a byte above 127 from being sign-extended over the bytes already
        // gathered. Bytes 1 and 2 give 258.
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// NUMERIC in binary: digit count, weight of the first digit, sign, display scale, then base-10000
// digits. What sums of integers come back as.
long double NumericValue(const char* bytes, int length) {
    if (length < 8) {
        return 0;
    }
    const int digits = static_cast<std::int16_t>(BigEndian(bytes, 2));
    const int weight = static_cast<std::int16_t>(BigEndian(bytes + 2, 2));
    const auto sign = static_cast<std::uint16_t>(BigEndian(bytes + 4, 2));
    long double value = 0;
    for (int i = 0; i < digits && 8 + 2 * i + 2 <= length; ++i) {
        value = value * 10000 + static_cast<std::int16_t>(BigEndian(bytes + 8 + 2 * i, 2));
    }
    // The weight is the power of 10000 of the first digit, and trailing zero digits are not sent.
    // 1000000 arrives as the single digit 100 with weight 1: 100 * 10000^1. With digits 1234 and
    // 5678 and weight 1 the exponent is 0, giving 12345678.
    value *= std::pow(10000.0L, weight - (digits - 1));
    return sign == 0x4000 ? -value : value;
}

class PgConnection;

// Holds its values as owned strings until the first Step, so callers may drop theirs after
// binding. Binding again after that Step changes nothing, because the result is already there.
class PgStatement : public StatementDriver {
public:
    PgStatement(PgConnection& connection, std::string_view sql) : m_Connection(connection), m_Sql(sql) {
        m_Count = Number(sql, m_Numbered);
        m_Values.resize(m_Count);
        // A value that was not bound is sent as NULL.
        m_Nulls.assign(m_Count, true);
        // Type 0 leaves the server to infer the type from the statement.
        m_Types.assign(m_Count, 0);
        m_Formats.assign(m_Count, kTextFormat);
    }

    void BindInt(int index, std::int64_t value) override {
        Set(index, std::to_string(value), kInt8Oid, kTextFormat);
    }
    void BindReal(int index, double value) override {
        char text[32];
        // The shortest text that reads back as the same double; it fits in 32 characters.
        auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        Set(index, std::string(text, ec == std::errc() ? end : text), kFloat8Oid, kTextFormat);
    }
    void BindText(int index, std::string_view value) override {
        Set(index, std::string(value), kTextOid, kTextFormat);
    }
    void BindBlob(int index, std::string_view bytes) override {
        // Binary format, because a text value ends at its first zero byte and bytea would need
        // escaping.
        Set(index, std::string(bytes), kByteaOid, kBinaryFormat);
    }
    void BindNull(int index) override {
        Slot(index);
        m_Nulls[index - 1] = true;
        m_Types[index - 1] = 0;
    }

    bool Step() override;

    // Converts whatever numeric type the server chose, so callers need not know whether a COUNT or
    // a SUM came back. NULL reads as 0; IsNull tells the two apart.
    std::int64_t Int(int column) const override {
        if (IsNull(column)) {
            return 0;
        }
        const char* bytes = Value(column);
        const int length = Length(column);
        switch (PQftype(m_Result.get(), column)) {
            case kBoolOid:
                return length > 0 && bytes[0] != 0;
            case kInt2Oid:
                return static_cast<std::int16_t>(BigEndian(bytes, 2));
            case kInt4Oid:
                return static_cast<std::int32_t>(BigEndian(bytes, 4));
            case kInt8Oid:
                return static_cast<std::int64_t>(BigEndian(bytes, 8));
            case kFloat4Oid:
            case kFloat8Oid:
                // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
                return static_cast<std::int64_t>(Real(column));
            case kNumericOid:
                return static_cast<std::int64_t>(NumericValue(bytes, length));
            default: {
                std::int64_t value = 0;
                // Reads the leading digits of a text, so "12abc" gives 12; text without a number
                // leaves 0.
                std::from_chars(bytes, bytes + length, value);
                return value;
            }
        }
    }
    double Real(int column) const override {
        if (IsNull(column)) {
            return 0;
        }
        const char* bytes = Value(column);
        const int length = Length(column);
        switch (PQftype(m_Result.get(), column)) {
            case kFloat4Oid:
                // Four bytes are a float's own bits, so they must pass through a 32-bit integer
                // before widening to double.
                return std::bit_cast<float>(static_cast<std::uint32_t>(BigEndian(bytes, 4)));
            case kFloat8Oid:
                return std::bit_cast<double>(BigEndian(bytes, 8));
            case kNumericOid:
                return static_cast<double>(NumericValue(bytes, length));
            case kTextOid: {
                double value = 0;
                std::from_chars(bytes, bytes + length, value);
                return value;
            }
            default:
                // Int decodes the whole-number types itself and calls Real only for the float
                // types handled above, so the two do not call each other in circles.
                return static_cast<double>(Int(column));
        }
    }
    std::string Text(int column) const override {
        if (IsNull(column)) {
            return {};
        }
        switch (PQftype(m_Result.get(), column)) {
            case kBoolOid:
            case kInt2Oid:
            case kInt4Oid:
            case kInt8Oid:
            case kNumericOid:
                // Rows arrive in binary, so numbers must be written out here; a bool becomes "1"
                // or "0".
                return std::to_string(Int(column));
            case kFloat4Oid:
            case kFloat8Oid: {
                char text[32];
                auto [end, ec] = std::to_chars(text, text + sizeof text, Real(column));
                return std::string(text, ec == std::errc() ? end : text);
            }
            default:
                // In binary format a text column is simply its bytes, without escaping.
                return Blob(column);
        }
    }
    std::string Blob(int column) const override {
        return IsNull(column) ? std::string() : std::string(Value(column), Length(column));
    }
    bool IsNull(int column) const override { return PQgetisnull(m_Result.get(), m_Row, column) != 0; }

private:
    void Slot(int index) {
        if (index < 1 || index > m_Count) {
            throw DbError("bind failed: no value " + std::to_string(index) + " in \"" + m_Sql + "\"");
        }
    }
    void Set(int index, std::string value, Oid type, int format) {
        // Checked before anything is stored: positions are 1-based and the vectors 0-based, so
        // index 0 would reach in front of them.
        Slot(index);
        m_Values[index - 1] = std::move(value);
        m_Nulls[index - 1] = false;
        m_Types[index - 1] = type;
        m_Formats[index - 1] = format;
    }
    const char* Value(int column) const { return PQgetvalue(m_Result.get(), m_Row, column); }
    int Length(int column) const { return PQgetlength(m_Result.get(), m_Row, column); }

    PgConnection& m_Connection;
    // The text as the caller wrote it, for error messages and the key of the prepared statement;
    // m_Numbered is what the server gets.
    std::string m_Sql;
    std::string m_Numbered;
    int m_Count = 0;
    std::vector<std::string> m_Values;
    std::vector<bool> m_Nulls;
    std::vector<Oid> m_Types;
    std::vector<int> m_Formats;
    // Null until the first Step; that is how Step knows whether to run the statement.
    Result m_Result;
    int m_Row = -1;
};

class PgConnection : public ConnectionDriver {
public:
    PgConnection(const std::string& uri, const std::string& password) {
        // The URI goes in as "dbname", and the last argument of PQconnectdbParams has libpq expand
        // it. Later entries win over the URI's own, so the encoding is UTF8 whatever the URI asks
        // for.
        std::vector<const char*> keys{"dbname", "client_encoding", "application_name"};
        std::vector<const char*> values{uri.c_str(), "UTF8", "hall-server"};
        if (!password.empty()) {
            keys.push_back("password");
            values.push_back(password.c_str());
        }
        // libpq takes no count; both arrays end at a null.
        keys.push_back(nullptr);
        values.push_back(nullptr);
        m_Conn = PQconnectdbParams(keys.data(), values.data(), 1);
        if (!m_Conn || PQstatus(m_Conn) != CONNECTION_OK) {
            // Copied before PQfinish, which frees the message. The connection must be closed here
            // because a constructor that throws gets no destructor call.
            std::string message = m_Conn ? PQerrorMessage(m_Conn) : "out of memory";
            PQfinish(m_Conn);
            while (!message.empty() && message.back() == '\n') {
                message.pop_back();
            }
            throw DbError("cannot connect to the PostgreSQL database: " + message);
        }
        // "already exists, skipping" and the like: the server decides what to say.
        PQsetNoticeProcessor(
            m_Conn, [](void*, const char*) {}, nullptr);
    }
    ~PgConnection() override { PQfinish(m_Conn); }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    std::unique_ptr<StatementDriver> Prepare(std::string_view sql) override {
        return std::make_unique<PgStatement>(*this, sql);
    }
    void Exec(const std::string& sql) override {
        Reconnect();
        Check(m_Conn, PQexec(m_Conn, sql.c_str()), "sql script failed");
    }
    void Begin(Isolation isolation) override {
        Exec(isolation == Isolation::Serializable ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                                  : "BEGIN ISOLATION LEVEL READ COMMITTED");
        // Set only once BEGIN has succeeded. From here on Reconnect leaves a lost connection
        // alone.
        m_InTransaction = true;
    }
    void Commit() override {
        m_InTransaction = false;
        Exec("COMMIT");
    }
    void Rollback() noexcept override {
        m_InTransaction = false;
        // Calls PQexec directly, since Exec may throw or reconnect. The result is ignored: if the
        // connection is lost, the server drops the transaction by itself.
        PQclear(PQexec(m_Conn, "ROLLBACK"));
    }
    int Changes() override { return m_Changes; }
    std::int64_t LastInsertId() override { throw DbError("PostgreSQL answers new ids with RETURNING"); }

    // Prepares the text once for these kinds of values, then runs it; rows come back binary.
    Result Run(const std::string& sql, const std::string& numbered, const std::vector<Oid>& types,
               const std::vector<const char*>& values, const std::vector<int>& lengths,
               const std::vector<int>& formats) {
        Reconnect();
        // The types belong to the key because PostgreSQL fixes them when it prepares. The same SQL
        // with a number and then a NULL in one place is therefore prepared twice.
        std::string key = sql;
        for (Oid type : types) {
            key += '\x1f' + std::to_string(type);
        }
        auto found = m_Prepared.find(key);
        if (found == m_Prepared.end()) {
            // Entries are not removed singly, only all together with the session, so the count
            // gives an unused name: hall_1, hall_2 and so on.
            std::string name = "hall_" + std::to_string(m_Prepared.size() + 1);
            Check(m_Conn,
                  PQprepare(m_Conn, name.c_str(), numbered.c_str(), static_cast<int>(types.size()),
                            types.data()),
                  "prepare failed for \"" + sql + "\"");
            // Remembered only after the server accepted it; a failed prepare is tried again on the
            // next run.
            found = m_Prepared.emplace(std::move(key), std::move(name)).first;
        }
        Result result = Check(m_Conn,
                              PQexecPrepared(m_Conn, found->second.c_str(), static_cast<int>(values.size()),
                                             values.data(), lengths.data(), formats.data(), kBinaryFormat),
                              "statement failed");
        const std::string_view command = PQcmdStatus(result.get());
        // Other commands leave the count alone, so a SELECT after an UPDATE does not disturb
        // Changes().
        if (command.starts_with("INSERT") || command.starts_with("UPDATE") || command.starts_with("DELETE")) {
            m_Changes = std::atoi(PQcmdTuples(result.get()));
        }
        return result;
    }

private:
    // A connection the server lost (a restarted database) is opened again between transactions;
    // its prepared statements went with it.
    void Reconnect() {
        // Not inside a transaction: the earlier statements were lost with the old session, and the
        // rest must not run alone on a new one. If the reset fails, the next command reports it.
        if (PQstatus(m_Conn) == CONNECTION_BAD && !m_InTransaction) {
            PQreset(m_Conn);
            m_Prepared.clear();
        }
    }

    PGconn* m_Conn = nullptr;
    // Statement names by SQL and value types, valid only for the current session.
    std::unordered_map<std::string, std::string> m_Prepared;
    int m_Changes = 0;
    bool m_InTransaction = false;
};

bool PgStatement::Step() {
    // The first call runs the statement and fetches every row, so its errors appear here; later
    // calls only move to the next row.
    if (!m_Result) {
        std::vector<const char*> values(m_Count);
        std::vector<int> lengths(m_Count);
        std::vector<Oid> types(m_Count);
        for (int i = 0; i < m_Count; ++i) {
            // A null pointer means NULL to libpq, while an empty string still has a valid pointer
            // and stays an empty text.
            values[i] = m_Nulls[i] ? nullptr : m_Values[i].data();
            lengths[i] = static_cast<int>(m_Values[i].size());
            types[i] = m_Nulls[i] ? 0 : m_Types[i];
        }
        m_Result = m_Connection.Run(m_Sql, m_Numbered, types, values, lengths, m_Formats);
        m_Row = 0;
    } else {
        ++m_Row;
    }
    // A statement that returns no rows has zero tuples, so its first Step already answers false.
    return m_Row < PQntuples(m_Result.get());
}

// Keeps the URI and the password for as long as the store lives, since each thread's first use
// opens a further connection with them.
class PgStore : public StoreDriver {
public:
    PgStore(std::string uri, std::string password) : m_Uri(std::move(uri)), m_Password(std::move(password)) {}
    Dialect GetDialect() const override { return Dialect::Postgres; }
    std::unique_ptr<ConnectionDriver> Open() override {
        return std::make_unique<PgConnection>(m_Uri, m_Password);
    }

private:
    std::string m_Uri;
    std::string m_Password;
};

}  // namespace

std::unique_ptr<StoreDriver> OpenPostgresStore(const std::string& uri, const std::string& password) {
    return std::make_unique<PgStore>(uri, password);
}

}  // namespace hall::server
