#include "server/db/Schema.h"

#include <cstdint>
#include <vector>

#include "server/pictures/PictureStore.h"

namespace hall::server {

namespace {

// Times are seconds since the epoch. Soft-deleted rows keep their history (feed lines, charges).
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS family_group (
    id INTEGER PRIMARY KEY,
    surname TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS picture (
    id INTEGER PRIMARY KEY,
    owner_user_id INTEGER,
    mime TEXT NOT NULL,
    width INTEGER NOT NULL,
    height INTEGER NOT NULL,
    data BLOB NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS app_user (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    mobile TEXT NOT NULL DEFAULT '',
    icon_picture_id INTEGER REFERENCES picture(id),
    balance INTEGER NOT NULL DEFAULT 0 CHECK (balance >= 0),
    recharge_total INTEGER NOT NULL DEFAULT 0,
    entered INTEGER NOT NULL DEFAULT 0,
    dynamic_used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS access_token (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES app_user(id)
);
CREATE TABLE IF NOT EXISTS group_member (
    group_id INTEGER NOT NULL REFERENCES family_group(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    user_type INTEGER NOT NULL CHECK (user_type IN (1, 2, 3)),
    PRIMARY KEY (group_id, user_id)
);
CREATE TABLE IF NOT EXISTS hall (
    id INTEGER PRIMARY KEY,
    group_id INTEGER NOT NULL UNIQUE REFERENCES family_group(id)
);
CREATE TABLE IF NOT EXISTS tree_member (
    id INTEGER PRIMARY KEY,
    group_id INTEGER NOT NULL REFERENCES family_group(id),
    user_id INTEGER REFERENCES app_user(id),
    name TEXT NOT NULL,
    relation_key TEXT NOT NULL,
    father_id INTEGER REFERENCES tree_member(id),
    sex INTEGER NOT NULL DEFAULT 0,
    picture_id INTEGER REFERENCES picture(id),
    generation_text TEXT NOT NULL DEFAULT '',
    mother_name TEXT NOT NULL DEFAULT '',
    mate_name TEXT NOT NULL DEFAULT '',
    hj_address TEXT NOT NULL DEFAULT '',
    introduction TEXT NOT NULL DEFAULT '',
    genealogy_name TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tree_member_relation ON tree_member(group_id, relation_key);
CREATE TABLE IF NOT EXISTS tablet (
    id INTEGER PRIMARY KEY,
    hall_id INTEGER NOT NULL REFERENCES hall(id),
    name TEXT NOT NULL,
    relation TEXT NOT NULL,
    relation_key TEXT NOT NULL,
    birth_json TEXT NOT NULL DEFAULT '{}',
    death_json TEXT NOT NULL DEFAULT '{}',
    biography TEXT NOT NULL DEFAULT '',
    sort INTEGER NOT NULL DEFAULT 0,
    member_id INTEGER REFERENCES tree_member(id),
    father_id INTEGER REFERENCES tree_member(id),
    creator_user_id INTEGER NOT NULL REFERENCES app_user(id),
    created_at INTEGER NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tablet_hall ON tablet(hall_id, deleted, sort);
CREATE TABLE IF NOT EXISTS tablet_image (
    id INTEGER PRIMARY KEY,
    tablet_id INTEGER NOT NULL REFERENCES tablet(id),
    picture_id INTEGER NOT NULL REFERENCES picture(id),
    type INTEGER NOT NULL DEFAULT 1,
    status INTEGER NOT NULL DEFAULT 0,
    face_detected INTEGER NOT NULL DEFAULT 0,
    can_dynamic INTEGER NOT NULL DEFAULT 0,
    record_id INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tablet_image_tablet ON tablet_image(tablet_id, deleted);
CREATE TABLE IF NOT EXISTS dynamic_job (
    id INTEGER PRIMARY KEY,
    image_id INTEGER NOT NULL REFERENCES tablet_image(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    cost INTEGER NOT NULL,
    done_at_ms INTEGER NOT NULL,
    finished INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS dynamic_job_due ON dynamic_job(finished, done_at_ms);
CREATE TABLE IF NOT EXISTS group_tablet (
    id INTEGER PRIMARY KEY,
    hall_id INTEGER NOT NULL REFERENCES hall(id),
    owner_user_id INTEGER NOT NULL REFERENCES app_user(id),
    tablet_key TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS group_tablet_key ON group_tablet(hall_id, tablet_key, deleted);
CREATE TABLE IF NOT EXISTS group_tablet_member (
    group_tablet_id INTEGER NOT NULL REFERENCES group_tablet(id),
    tablet_id INTEGER NOT NULL REFERENCES tablet(id),
    position INTEGER NOT NULL,
    PRIMARY KEY (group_tablet_id, position)
);
CREATE INDEX IF NOT EXISTS group_tablet_member_tablet ON group_tablet_member(tablet_id);
CREATE TABLE IF NOT EXISTS purchase (
    id INTEGER PRIMARY KEY,
    group_tablet_id INTEGER NOT NULL REFERENCES group_tablet(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    item_id INTEGER NOT NULL,
    item_type INTEGER NOT NULL,
    count INTEGER NOT NULL,
    days INTEGER NOT NULL,
    cost INTEGER NOT NULL,
    paid_with TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    pushed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS purchase_push ON purchase(group_tablet_id, user_id, pushed);
CREATE TABLE IF NOT EXISTS offering (
    id INTEGER PRIMARY KEY,
    group_tablet_id INTEGER NOT NULL REFERENCES group_tablet(id),
    item_id INTEGER NOT NULL,
    x REAL NOT NULL,
    y REAL NOT NULL,
    z REAL NOT NULL,
    target INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS offering_group ON offering(group_tablet_id, expires_at);
CREATE TABLE IF NOT EXISTS user_gift (
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    item_id INTEGER NOT NULL,
    item_num INTEGER NOT NULL CHECK (item_num >= 0),
    PRIMARY KEY (user_id, item_id)
);
CREATE TABLE IF NOT EXISTS worship_message (
    id INTEGER PRIMARY KEY,
    hall_id INTEGER NOT NULL REFERENCES hall(id),
    group_tablet_id INTEGER NOT NULL REFERENCES group_tablet(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    item_name TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS worship_message_hall ON worship_message(hall_id, id);
CREATE TABLE IF NOT EXISTS wish (
    id INTEGER PRIMARY KEY,
    group_tablet_id INTEGER NOT NULL REFERENCES group_tablet(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    word TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS wish_group ON wish(group_tablet_id, deleted, id);
CREATE TABLE IF NOT EXISTS wish_like (
    wish_id INTEGER NOT NULL REFERENCES wish(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    PRIMARY KEY (wish_id, user_id)
);
CREATE TABLE IF NOT EXISTS wish_comment (
    id INTEGER PRIMARY KEY,
    wish_id INTEGER NOT NULL REFERENCES wish(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    content TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS wish_comment_wish ON wish_comment(wish_id, deleted, id);
CREATE TABLE IF NOT EXISTS exchange_offer (
    id INTEGER PRIMARY KEY,
    price INTEGER NOT NULL,
    discount TEXT NOT NULL,
    coins INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS payment (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    exchange_id INTEGER NOT NULL REFERENCES exchange_offer(id),
    price INTEGER NOT NULL,
    coins INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS activity (
    id INTEGER PRIMARY KEY,
    activity_key TEXT NOT NULL,
    name TEXT NOT NULL,
    text_content TEXT NOT NULL,
    desc_picture_id INTEGER REFERENCES picture(id),
    popout_picture_id INTEGER REFERENCES picture(id),
    start_time INTEGER NOT NULL,
    end_time INTEGER NOT NULL,
    is_popout INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS worth_tier (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    picture_id INTEGER REFERENCES picture(id),
    money INTEGER NOT NULL,
    worth INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS worth_tier_gift (
    tier_id INTEGER NOT NULL REFERENCES worth_tier(id),
    item_id INTEGER NOT NULL,
    item_num INTEGER NOT NULL,
    PRIMARY KEY (tier_id, item_id)
);
CREATE TABLE IF NOT EXISTS item_picture (
    item_id INTEGER PRIMARY KEY,
    picture_id INTEGER NOT NULL REFERENCES picture(id)
);
CREATE TABLE IF NOT EXISTS worth_claim (
    tier_id INTEGER NOT NULL REFERENCES worth_tier(id),
    user_id INTEGER NOT NULL REFERENCES app_user(id),
    claimed_at INTEGER NOT NULL,
    PRIMARY KEY (tier_id, user_id)
);
CREATE TABLE IF NOT EXISTS seed_mark (
    name TEXT PRIMARY KEY
);
)SQL";

}  // namespace

namespace {

bool HasColumn(Database& db, const char* table, const char* column) {
    auto columns = db.Prepare(std::string("SELECT name FROM pragma_table_info('") + table + "')");
    while (columns.Step()) {
        if (columns.Text(0) == column) {
            return true;
        }
    }
    return false;
}

// Pictures get random public ids for their URLs. Those that a record held before keep their numeric
// URL too, since clients may have stored it; uploads no record took get none.
void AddPicturePublicIds(Database& db) {
    if (!HasColumn(db, "picture", "public_id")) {
        db.ExecScript(
            "ALTER TABLE picture ADD COLUMN public_id TEXT;"
            "ALTER TABLE picture ADD COLUMN numeric_url INTEGER NOT NULL DEFAULT 0;");
    }
    db.ExecScript(
        "UPDATE picture SET numeric_url = 1 WHERE public_id IS NULL AND ("
        "id IN (SELECT picture_id FROM tablet_image) OR id IN (SELECT icon_picture_id FROM app_user) OR "
        "id IN (SELECT picture_id FROM tree_member) OR id IN (SELECT desc_picture_id FROM activity) OR "
        "id IN (SELECT popout_picture_id FROM activity) OR id IN (SELECT picture_id FROM worth_tier))");
    std::vector<std::int64_t> ids;
    auto missing = db.Prepare("SELECT id FROM picture WHERE public_id IS NULL");
    while (missing.Step()) {
        ids.push_back(missing.Int(0));
    }
    for (std::int64_t id : ids) {
        db.Prepare("UPDATE picture SET public_id = ? WHERE id = ?")
            .BindAll(PictureStore::NewPublicId(), id)
            .Run();
    }
    db.ExecScript("CREATE UNIQUE INDEX IF NOT EXISTS picture_public_id ON picture(public_id)");
}

// Each step brings a database from the version before it to its own; the version is kept in the
// file (PRAGMA user_version).
constexpr void (*kMigrations[])(Database&) = {AddPicturePublicIds};

}  // namespace

void ApplySchema(Database& db) {
    Transaction tx(db);
    db.ExecScript(kSchema);
    auto version = db.Prepare("PRAGMA user_version").ScalarInt().value_or(0);
    constexpr auto kLatest = static_cast<std::int64_t>(std::size(kMigrations));
    for (std::int64_t step = version; step < kLatest; ++step) {
        kMigrations[step](db);
    }
    if (version < kLatest) {
        db.ExecScript(("PRAGMA user_version = " + std::to_string(kLatest)).c_str());
    }
    tx.Commit();
}

}  // namespace hall::server
