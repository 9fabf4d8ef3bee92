/*
 * Gives each server test a running server on its own copy of a seeded database, and the requests
 * to drive it. The first test on a store builds that store's template: a server started with
 * seedDemo fills it, then plain SQL adds a second family. SetUp copies the template and calls
 * Restart, which starts the server with Options() and points a new client at it. The request
 * helpers go through that client, so they work only after a successful start. TearDown stops
 * client and server before it removes the database and the folder.
 */
#include "ServerHarness.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>

#include "PostgresCluster.h"
#include "server/clips/MovingPictureRender.h"
#include "server/db/Database.h"
#include "server/db/Schema.h"
#include "server/http/Auth.h"
#include "server/pictures/ImageCodec.h"

namespace hall::server::test {

namespace fs = std::filesystem;

fs::path FixtureContent() {
    return fs::path(HALL_SOURCE_DIR) / "tests/unit/server/fixtures/content";
}

namespace {

void AddStrangerFamily(const std::string& location) {
    Database database(location);
    database.ExecScript(
        "INSERT INTO family_group (id, surname) VALUES (2, '林');"
        "INSERT INTO hall (id, group_id) VALUES (2, 2);"
        "INSERT INTO app_user (id, name, balance) VALUES (9, '林外人', 1000);"
        "INSERT INTO group_member (group_id, user_id, user_type) VALUES (2, 9, 1);"
        "INSERT INTO tablet (id, hall_id, name, relation, relation_key, creator_user_id, created_at) "
        "VALUES (900, 2, '林先人', '父亲', 'father', 9, 0);"
        "INSERT INTO group_tablet (id, hall_id, owner_user_id, tablet_key, created_at) VALUES (900, 2, 9, "
        "'900', 0);"
        "INSERT INTO group_tablet_member (group_tablet_id, tablet_id, position) VALUES (900, 900, 0);"
        "INSERT INTO wish (id, group_tablet_id, user_id, word, created_at) VALUES (900, 900, 9, "
        "'外人的寄语', 0);");
    StoreToken(database, kStrangerToken, 9);
    // Comes after the inserts because they bring their own ids, and a PostgreSQL sequence does not
    // move on when an id is given explicitly.
    SyncGeneratedIds(database);
}

// The demo family and the stranger's, written once per test program.
void Seed(const std::string& location) {
    ServerOptions options;
    options.dbPath = location;
    options.contentDir = FixtureContent();
    options.seedDemo = true;
    {
        // The block ends the server before the second family is written. Nothing may stay
        // connected to the template either: PostgreSQL refuses to copy a database that other
        // sessions are using.
        HallServer server(options);
        std::string error;
        if (!server.Start(&error)) {
            ADD_FAILURE() << error;
        }
    }
    AddStrangerFamily(location);
}

// Seeding draws pictures; do it once per test program and copy the file for each test.
const fs::path& SeededTemplate() {
    static fs::path path;
    static std::once_flag once;
    std::call_once(once, [] {
        fs::path dir = fs::temp_directory_path() / ("hall-server-template-" + std::to_string(getpid()));
        // Process ids come round again: a folder left by an earlier program of the same id must go.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A static local, so the folder lasts as long as the test program and goes when it exits.
        // remove_all takes an error code because an exception leaving a destructor would end the
        // program.
        static const struct Cleanup {
            fs::path dir;
            ~Cleanup() {
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        } cleanup{dir};
        path = dir / "template.db";
        Seed(path.string());
    });
    return path;
}

// The same on PostgreSQL: a database each test's own is made from.
const std::string& SeededPostgresTemplate() {
    static const std::string name = "hall_tpl_" + std::to_string(getpid());
    static std::once_flag once;
    std::call_once(once, [] {
        DropDatabase(name);
        CreateDatabase(name);
        // Registered before seeding, so the database is dropped at the end even if seeding fails.
        DropAtEnd(name);
        Seed(PostgresUri(name));
    });
    return name;
}

}  // namespace

namespace {
const char* NameOf(Store store) {
    return store == Store::Sqlite ? "SQLite" : "PostgreSQL";
}
}  // namespace

std::string StoreName(const ::testing::TestParamInfo<Store>& info) {
    return NameOf(info.param);
}

void PrintTo(Store store, std::ostream* out) {
    *out << NameOf(store);
}

// The store is told by m_PgDatabase, not by the test parameter, so SetUp has to set that name
// before Restart asks for the options.
std::string ServerTest::DbLocation() const {
    return m_PgDatabase.empty() ? (m_Dir / "hall.db").string() : PostgresUri(m_PgDatabase);
}

std::string ServerTest::EmptyDatabase() {
    if (m_PgDatabase.empty()) {
        return (m_Dir / "empty.db").string();
    }
    // The name is kept for TearDown to drop. It is fixed for the test, so a second call would ask
    // PostgreSQL to create the same database again.
    m_PgEmptyDatabase = m_PgDatabase + "_empty";
    CreateDatabase(m_PgEmptyDatabase);
    return PostgresUri(m_PgEmptyDatabase);
}

ServerOptions ServerTest::Options() {
    ServerOptions options;
    options.dbPath = DbLocation();
    options.contentDir = FixtureContent();
    options.renderMovingPicture = RenderMovingPicture;
    options.limits.uploadMaxBytes = 64 * 1024;
    options.limits.dynamicPictureDelayMs = 5000;
    options.http.threads = 4;
    options.devEndpoints = true;
    // The clock holds its own share of the offset, not a pointer to the fixture. AdvanceClock
    // therefore reaches a server already running, and a restarted one keeps the time moved so far.
    auto offset = m_OffsetMsShared;
    options.nowMs = [offset] { return SystemNowMs() + offset->load(); };
    // Runs last, so a fixture's changes win over the values above.
    Configure(options);
    return options;
}

void ServerTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold "/": one folder, not a tree left behind.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // For example, Stores/PicturesTest and UploadTakesTheFirstFileOfAForm/SQLite give the folder
    // name Stores_PicturesTest-UploadTakesTheFirstFileOfAForm_SQLite.
    std::replace(name.begin(), name.end(), '/', '_');
    m_Dir = fs::temp_directory_path() / ("hall-server-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    if (GetParam() == Store::Postgres) {
        // Skipping leaves before a server or database exists. TearDown still runs then, and finds
        // null pointers and empty names.
        if (!PostgresBase()) {
            GTEST_SKIP() << "HALL_TEST_POSTGRES is not set: no PostgreSQL cluster to run on";
        }
        static std::atomic<int> serial{0};
        const std::string name = "hall_t_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
        CreateDatabase(name, SeededPostgresTemplate());
        m_PgDatabase = name;
    } else {
        fs::copy_file(SeededTemplate(), DbLocation());
    }
    Restart();
}

void ServerTest::Restart() {
    // The old server must be gone before the new one opens the same database. Database, folder and
    // clock offset stay, so a test can check what outlives a restart.
    m_Client.reset();
    m_Server.reset();
    m_Server = std::make_unique<HallServer>(Options());
    std::string error;
    ASSERT_TRUE(m_Server->Start(&error)) << error;
    m_Client = std::make_unique<httplib::Client>(m_Server->BaseUrl());
    m_Client->set_read_timeout(20, 0);
}

void ServerTest::TearDown() {
    m_Client.reset();
    m_Server.reset();
    for (const std::string& name : {m_PgDatabase, m_PgEmptyDatabase}) {
        if (!name.empty()) {
            DropDatabase(name);
        }
    }
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
}

httplib::Result ServerTest::Get(const std::string& path, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("X-Access-Token", token);
    }
    return m_Client->Get(path, headers);
}

httplib::Result ServerTest::Post(const std::string& path, const std::string& token, const std::string& body,
                                 const std::string& type) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("X-Access-Token", token);
    }
    return m_Client->Post(path, headers, body, type);
}

httplib::Result ServerTest::Put(const std::string& path, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("X-Access-Token", token);
    }
    return m_Client->Put(path, headers, "", "text/plain");
}

int ServerTest::Balance(const std::string& token) {
    return Ok<WalletResult>(Get("/game/wallet", token)).balance;
}

std::string ServerTest::Upload(const std::string& bytes, const std::string& token) {
    return Ok<std::string>(Post("/dev/upload", token, bytes, "image/png"));
}

std::string UrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned: a UTF-8 byte above 0x7F could be negative as a char, which
    // isalnum does not allow and which would index outside kHex. 林 is E6 9E 97 in UTF-8 and
    // becomes %E6%9E%97.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += {'%', kHex[c >> 4], kHex[c & 0xF]};
        }
    }
    return out;
}

std::string MakePng(int width, int height, bool face) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // The bounds are strict: at 128x128 the middle is x and y from 33 to 95, a square of
            // 63 pixels a side. Without a face the whole picture has one colour.
            bool middle = face && x > width / 4 && x < width * 3 / 4 && y > height / 4 && y < height * 3 / 4;
            p[0] = middle ? 224 : 40;
            p[1] = middle ? 176 : 60;
            p[2] = middle ? 140 : 120;
        }
    }
    return EncodePng(image);
}

}  // namespace hall::server::test
