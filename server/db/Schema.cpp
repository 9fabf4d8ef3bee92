/*
 * Builds the server's tables on SQLite or PostgreSQL from one shared text and upgrades older
 * databases in numbered steps. Each start runs the whole table text again, which leaves existing
 * tables alone, then reads the stored version and runs the steps from there. A fresh database
 * takes the same road: it gets the base tables, counts as version 0 and passes through the steps.
 * So a column that a step adds stays out of the base text, and a column added only to the base
 * text would not reach a database that already has the table.
 */
#include "server/db/Schema.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "server/pictures/PictureStore.h"

namespace hall::server {

namespace {

// Times are seconds since the epoch. Soft-deleted rows keep their history (feed lines, charges).
// One text for every store: {id} is a generated row id, {int} a 64-bit integer, {real} a double,
// {blob} bytes. The clip of each finished moving-picture order lives in the picture table;
// moving_picture_clip ties it to its order (the `record_id` of the moving picture's entry).
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS family_group (
    id {id},
    surname TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS picture (
    id {id},
    owner_user_id {int},
    mime TEXT NOT NULL,
    width {int} NOT NULL,
    height {int} NOT NULL,
    data {blob} NOT NULL,
    created_at {int} NOT NULL
);
CREATE TABLE IF NOT EXISTS app_user (
    id {id},
    name TEXT NOT NULL,
    mobile TEXT NOT NULL DEFAULT '',
    icon_picture_id {int} REFERENCES picture(id),
    balance {int} NOT NULL DEFAULT 0 CHECK (balance >= 0),
    recharge_total {int} NOT NULL DEFAULT 0,
    entered {int} NOT NULL DEFAULT 0,
    dynamic_used {int} NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS access_token (
    token_hash TEXT PRIMARY KEY,
    user_id {int} NOT NULL REFERENCES app_user(id)
);
CREATE TABLE IF NOT EXISTS group_member (
    group_id {int} NOT NULL REFERENCES family_group(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    user_type {int} NOT NULL CHECK (user_type IN (1, 2, 3)),
    PRIMARY KEY (group_id, user_id)
);
CREATE TABLE IF NOT EXISTS hall (
    id {id},
    group_id {int} NOT NULL UNIQUE REFERENCES family_group(id)
);
CREATE TABLE IF NOT EXISTS tree_member (
    id {id},
    group_id {int} NOT NULL REFERENCES family_group(id),
    user_id {int} REFERENCES app_user(id),
    name TEXT NOT NULL,
    relation_key TEXT NOT NULL,
    father_id {int} REFERENCES tree_member(id),
    sex {int} NOT NULL DEFAULT 0,
    picture_id {int} REFERENCES picture(id),
    generation_text TEXT NOT NULL DEFAULT '',
    mother_name TEXT NOT NULL DEFAULT '',
    mate_name TEXT NOT NULL DEFAULT '',
    hj_address TEXT NOT NULL DEFAULT '',
    introduction TEXT NOT NULL DEFAULT '',
    genealogy_name TEXT NOT NULL DEFAULT '',
    created_at {int} NOT NULL
);
CREATE INDEX IF NOT EXISTS tree_member_relation ON tree_member(group_id, relation_key);
CREATE TABLE IF NOT EXISTS tablet (
    id {id},
    hall_id {int} NOT NULL REFERENCES hall(id),
    name TEXT NOT NULL,
    relation TEXT NOT NULL,
    relation_key TEXT NOT NULL,
    birth_json TEXT NOT NULL DEFAULT '{}',
    death_json TEXT NOT NULL DEFAULT '{}',
    biography TEXT NOT NULL DEFAULT '',
    sort {int} NOT NULL DEFAULT 0,
    member_id {int} REFERENCES tree_member(id),
    father_id {int} REFERENCES tree_member(id),
    creator_user_id {int} NOT NULL REFERENCES app_user(id),
    created_at {int} NOT NULL,
    deleted {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tablet_hall ON tablet(hall_id, deleted, sort);
CREATE TABLE IF NOT EXISTS tablet_image (
    id {id},
    tablet_id {int} NOT NULL REFERENCES tablet(id),
    picture_id {int} NOT NULL REFERENCES picture(id),
    type {int} NOT NULL DEFAULT 1,
    status {int} NOT NULL DEFAULT 0,
    face_detected {int} NOT NULL DEFAULT 0,
    can_dynamic {int} NOT NULL DEFAULT 0,
    record_id {int} NOT NULL DEFAULT 0,
    deleted {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tablet_image_tablet ON tablet_image(tablet_id, deleted);
CREATE TABLE IF NOT EXISTS dynamic_job (
    id {id},
    image_id {int} NOT NULL REFERENCES tablet_image(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    cost {int} NOT NULL,
    done_at_ms {int} NOT NULL,
    finished {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS dynamic_job_due ON dynamic_job(finished, done_at_ms);
CREATE TABLE IF NOT EXISTS group_tablet (
    id {id},
    hall_id {int} NOT NULL REFERENCES hall(id),
    owner_user_id {int} NOT NULL REFERENCES app_user(id),
    tablet_key TEXT NOT NULL,
    created_at {int} NOT NULL,
    deleted {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS group_tablet_key ON group_tablet(hall_id, tablet_key, deleted);
CREATE TABLE IF NOT EXISTS group_tablet_member (
    group_tablet_id {int} NOT NULL REFERENCES group_tablet(id),
    tablet_id {int} NOT NULL REFERENCES tablet(id),
    position {int} NOT NULL,
    PRIMARY KEY (group_tablet_id, position)
);
CREATE INDEX IF NOT EXISTS group_tablet_member_tablet ON group_tablet_member(tablet_id);
CREATE TABLE IF NOT EXISTS purchase (
    id {id},
    group_tablet_id {int} NOT NULL REFERENCES group_tablet(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    item_id {int} NOT NULL,
    item_type {int} NOT NULL,
    count {int} NOT NULL,
    days {int} NOT NULL,
    cost {int} NOT NULL,
    paid_with TEXT NOT NULL,
    created_at {int} NOT NULL,
    pushed {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS purchase_push ON purchase(group_tablet_id, user_id, pushed);
CREATE TABLE IF NOT EXISTS offering (
    id {id},
    group_tablet_id {int} NOT NULL REFERENCES group_tablet(id),
    item_id {int} NOT NULL,
    x {real} NOT NULL,
    y {real} NOT NULL,
    z {real} NOT NULL,
    target {int} NOT NULL,
    expires_at {int} NOT NULL
);
CREATE INDEX IF NOT EXISTS offering_group ON offering(group_tablet_id, expires_at);
CREATE TABLE IF NOT EXISTS user_gift (
    user_id {int} NOT NULL REFERENCES app_user(id),
    item_id {int} NOT NULL,
    item_num {int} NOT NULL CHECK (item_num >= 0),
    PRIMARY KEY (user_id, item_id)
);
CREATE TABLE IF NOT EXISTS worship_message (
    id {id},
    hall_id {int} NOT NULL REFERENCES hall(id),
    group_tablet_id {int} NOT NULL REFERENCES group_tablet(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    item_name TEXT NOT NULL,
    created_at {int} NOT NULL
);
CREATE INDEX IF NOT EXISTS worship_message_hall ON worship_message(hall_id, id);
CREATE TABLE IF NOT EXISTS wish (
    id {id},
    group_tablet_id {int} NOT NULL REFERENCES group_tablet(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    word TEXT NOT NULL,
    created_at {int} NOT NULL,
    deleted {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS wish_group ON wish(group_tablet_id, deleted, id);
CREATE TABLE IF NOT EXISTS wish_like (
    wish_id {int} NOT NULL REFERENCES wish(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    PRIMARY KEY (wish_id, user_id)
);
CREATE TABLE IF NOT EXISTS wish_comment (
    id {id},
    wish_id {int} NOT NULL REFERENCES wish(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    content TEXT NOT NULL,
    created_at {int} NOT NULL,
    deleted {int} NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS wish_comment_wish ON wish_comment(wish_id, deleted, id);
CREATE TABLE IF NOT EXISTS exchange_offer (
    id {id},
    price {int} NOT NULL,
    discount TEXT NOT NULL,
    coins {int} NOT NULL
);
CREATE TABLE IF NOT EXISTS payment (
    id {id},
    user_id {int} NOT NULL REFERENCES app_user(id),
    exchange_id {int} NOT NULL REFERENCES exchange_offer(id),
    price {int} NOT NULL,
    coins {int} NOT NULL,
    created_at {int} NOT NULL
);
CREATE TABLE IF NOT EXISTS activity (
    id {id},
    activity_key TEXT NOT NULL,
    name TEXT NOT NULL,
    text_content TEXT NOT NULL,
    desc_picture_id {int} REFERENCES picture(id),
    popout_picture_id {int} REFERENCES picture(id),
    start_time {int} NOT NULL,
    end_time {int} NOT NULL,
    is_popout {int} NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS worth_tier (
    id {id},
    name TEXT NOT NULL,
    picture_id {int} REFERENCES picture(id),
    money {int} NOT NULL,
    worth {int} NOT NULL
);
CREATE TABLE IF NOT EXISTS worth_tier_gift (
    tier_id {int} NOT NULL REFERENCES worth_tier(id),
    item_id {int} NOT NULL,
    item_num {int} NOT NULL,
    PRIMARY KEY (tier_id, item_id)
);
CREATE TABLE IF NOT EXISTS item_picture (
    item_id {int} PRIMARY KEY,
    picture_id {int} NOT NULL REFERENCES picture(id)
);
CREATE TABLE IF NOT EXISTS worth_claim (
    tier_id {int} NOT NULL REFERENCES worth_tier(id),
    user_id {int} NOT NULL REFERENCES app_user(id),
    claimed_at {int} NOT NULL,
    PRIMARY KEY (tier_id, user_id)
);
CREATE TABLE IF NOT EXISTS seed_mark (
    name TEXT PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS moving_picture_clip (
    job_id {int} PRIMARY KEY REFERENCES dynamic_job(id),
    picture_id {int} NOT NULL REFERENCES picture(id)
);
)SQL";

// The schema text in a store's own words.
std::string SchemaText(Dialect dialect) {
    // Every choice below is between PostgreSQL and SQLite, so a third dialect would silently get
    // SQLite's words.
    const bool pg = dialect == Dialect::Postgres;
    // SQLite makes a column the row id, filled in when omitted, only if its type is exactly
    // INTEGER PRIMARY KEY. BY DEFAULT lets PostgreSQL accept rows that bring their own id, which
    // ALWAYS would refuse. PostgreSQL's INTEGER and REAL are 32 bits wide, hence BIGINT and DOUBLE
    // PRECISION there. The '{}' defaults of the JSON columns match no token and stay as they are.
    const std::pair<std::string_view, std::string_view> words[] = {
        {"{id}", pg ? "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY"},
        {"{int}", pg ? "BIGINT" : "INTEGER"},
        {"{real}", pg ? "DOUBLE PRECISION" : "REAL"},
        {"{blob}", pg ? "BYTEA" : "BLOB"},
    };
    std::string text = kSchema;
    for (const auto& [token, word] : words) {
        // Replaces each occurrence in place, searching on from the last position rather than from
        // the start.
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
            text.replace(at, token.size(), word);
            // Continue behind the inserted word, so replaced text is not scanned again: "{int}"
            // found at 100 becomes the six letters of BIGINT and the next search starts at 106.
            at += word.size();
        }
    }
    return text;
}

bool HasColumn(Database& db, const char* table, const char* column) {
    auto select =
        db.Prepare(db.GetDialect() == Dialect::Postgres
                       ? "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND table_name = ? AND column_name = ?"
                       : "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    select.BindAll(table, column);
    return select.Step();
}
// Pictures get random public ids for their URLs. Those that a record held before keep their numeric
// URL too, since clients may have stored it; uploads no record took get none.
void AddPicturePublicIds(Database& db) {
    // The columns can be there although the version says otherwise, when a lower version was
    // written back; adding them again would fail. One check serves for both because they are added
    // together.
    if (!HasColumn(db, "picture", "public_id")) {
        // This text does not pass through SchemaText, so it uses only types both databases know;
        // INTEGER is enough for a 0 or 1. public_id has to allow NULL, as existing rows have no
        // value yet, and NULL is what marks a row still to be filled below.
        db.ExecScript(
            "ALTER TABLE picture ADD COLUMN public_id TEXT;"
            "ALTER TABLE picture ADD COLUMN numeric_url INTEGER NOT NULL DEFAULT 0;");
    }
    // Has to run before the ids are handed out: it picks rows by their missing public_id, and
    // after the loop there are none. NULLs in the subqueries do no harm. With icons NULL and 3,
    // picture 3 matches, while for picture 4 the test yields NULL, which WHERE treats as no match.
    db.ExecScript(
        "UPDATE picture SET numeric_url = 1 WHERE public_id IS NULL AND ("
        "id IN (SELECT picture_id FROM tablet_image) OR id IN (SELECT icon_picture_id FROM app_user) OR "
        "id IN (SELECT picture_id FROM tree_member) OR id IN (SELECT desc_picture_id FROM activity) OR "
        "id IN (SELECT popout_picture_id FROM activity) OR id IN (SELECT picture_id FROM worth_tier))");
    // Ids are collected first, so the table is not updated while a query is still walking over it.
    // Only the numbers are held in memory, not the picture bytes.
    std::vector<std::int64_t> ids;
    auto missing = db.Prepare("SELECT id FROM picture WHERE public_id IS NULL");
    while (missing.Step()) {
        ids.push_back(missing.Int(0));
    }
    for (std::int64_t id : ids) {
        // The statement is a temporary that ends with this expression, so the SQLite connection's
        // cached one for this text is free again for the next picture.
        db.Prepare("UPDATE picture SET public_id = ? WHERE id = ?")
            .BindAll(PictureStore::NewPublicId(), id)
            .Run();
    }
    // Comes after the filling, so a repeated id fails here and stops the migration. Both databases
    // let a unique index hold many NULLs, so a row without a public_id is still accepted.
    db.ExecScript("CREATE UNIQUE INDEX IF NOT EXISTS picture_public_id ON picture(public_id)");
}

// Each step brings a database from the version before it to its own; the version is kept in the
// database (SQLite: PRAGMA user_version; PostgreSQL: the table schema_version).
constexpr void (*kMigrations[])(Database&) = {AddPicturePublicIds};

// Taken by the server that migrates; the others starting at once wait for it, then find the
// schema made. Any number that no other program on the database uses.
constexpr std::int64_t kMigrationLock = 0x68616c6c5f736368;

// Gives 0 for a database that no step has touched: SQLite's user_version starts at 0, and on
// PostgreSQL an empty version table has no maximum. There the call also writes, since it creates
// that table when missing.
std::int64_t ReadVersion(Database& db) {
    if (db.GetDialect() == Dialect::Sqlite) {
        return db.Prepare("PRAGMA user_version").ScalarInt().value_or(0);
    }
    db.ExecScript("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    return db.Prepare("SELECT MAX(version) FROM schema_version").ScalarInt().value_or(0);
}

}  // namespace

// On PostgreSQL the version table must already exist, and ReadVersion is what creates it, so
// ApplySchema has to have run on the database first.
void WriteSchemaVersion(Database& db, std::int64_t version) {
    if (db.GetDialect() == Dialect::Sqlite) {
        db.ExecScript("PRAGMA user_version = " + std::to_string(version));
        return;
    }
    // Removing the old row first keeps the table at one row. It also allows going down:
    // ReadVersion takes the maximum, so a leftover 1 would hide a newly written 0.
    db.ExecScript("DELETE FROM schema_version");
    db.Prepare("INSERT INTO schema_version (version) VALUES (?)").BindAll(version).Run();
}

void ApplySchema(Database& db) {
    // Read committed: having waited for the lock, the version read must be the one the other
    // server wrote.
    db.Transact(
        [&db] {
            // The lock belongs to the transaction and is released at commit or rollback, so there
            // is no unlock call. It has to come first, before any table is looked at or made.
            // SQLite needs none, as its driver begins with BEGIN IMMEDIATE, which already admits
            // one writer at a time.
            if (db.GetDialect() == Dialect::Postgres) {
                db.Prepare("SELECT pg_advisory_xact_lock(?)").BindAll(kMigrationLock).Run();
            }
            // Statements run in text order, and PostgreSQL refuses a REFERENCES to a table that
            // does not exist yet, so a new table belongs after those it points to. The steps below
            // rely on these tables being there.
            db.ExecScript(SchemaText(db.GetDialect()));
            const std::int64_t version = ReadVersion(db);
            // The latest version is simply the number of steps, so new ones go at the end;
            // removing or reordering entries would change what stored versions mean.
            constexpr auto kLatest = static_cast<std::int64_t>(std::size(kMigrations));
            // The version doubles as the index of the next step: with one step, version 0 runs
            // entry 0 and ends at 1, while version 1 runs nothing.
            for (std::int64_t step = version; step < kLatest; ++step) {
                kMigrations[step](db);
            }
            // A database with a higher number than this program knows, say 3 against 1, runs no
            // step and keeps its number instead of being marked down.
            if (version < kLatest) {
                WriteSchemaVersion(db, kLatest);
            }
        },
        Isolation::ReadCommitted);
}

// PostgreSQL does not advance an identity when a row brings its own id, so a later generated id
// could collide with a written one. The block visits each identity column of the current schema;
// passing false to setval makes the given number itself the next id. A largest id of 41 gives 42,
// and an empty table gives 1. Keys declared as plain {int}, such as item_picture's, are not
// identities and are left out.
void SyncGeneratedIds(Database& db) {
    if (db.GetDialect() != Dialect::Postgres) {
        return;
    }
    // Each identity's next value past the largest id in its table.
    db.ExecScript(R"SQL(
DO $$
DECLARE c record;
BEGIN
    FOR c IN SELECT table_name, column_name FROM information_schema.columns
             WHERE table_schema = current_schema() AND is_identity = 'YES' LOOP
        EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), COALESCE(MAX(%I), 0) + 1, false) FROM %I',
                       c.table_name, c.column_name, c.column_name, c.table_name);
    END LOOP;
END $$;
)SQL");
}

}  // namespace hall::server
