#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "backend/records/Records.h"
#include "server/HallServer.h"
#include "server/db/Database.h"
#include "server/demo/DemoFamily.h"

namespace hall::server::test {

inline const std::string kMainToken = kDemoUsers[0].token;
inline const std::string kMemberToken = kDemoUsers[1].token;
inline const std::string kCreatorToken = kDemoUsers[2].token;
// A second family with its own hall (id 2), tablet and group tablet, that the demo family must never see.
inline const std::string kStrangerToken = "stranger-token-test";
inline constexpr std::int64_t kStrangerHallId = 2;
inline constexpr std::int64_t kStrangerGroupId = 2;

std::filesystem::path FixtureContent();

// The stores every server suite runs on. PostgreSQL needs a cluster the tests may create databases
// in: HALL_TEST_POSTGRES names it by a URI without password or database (see PostgresCluster.h).
enum class Store { Sqlite, Postgres };
inline auto AllStores() {
    return ::testing::Values(Store::Sqlite, Store::Postgres);
}
std::string StoreName(const ::testing::TestParamInfo<Store>& info);
// So that test listings and failures name the store instead of showing its bytes.
void PrintTo(Store store, std::ostream* out);

// A demo-seeded server on 127.0.0.1, one fresh database per test: a copy of one seeded template
// (a file for SQLite, a database made from a template database for PostgreSQL). PostgreSQL cases
// are skipped, with the reason, when no cluster is named.
class ServerTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override;
    void TearDown() override;

    void Restart();
    void AdvanceClock(std::int64_t ms) { m_OffsetMs += ms; }

    httplib::Result Get(const std::string& path, const std::string& token = kMainToken);
    httplib::Result Post(const std::string& path, const std::string& token = kMainToken,
                         const std::string& body = "", const std::string& type = "application/json");
    httplib::Result Put(const std::string& path, const std::string& token = kMainToken);

    // Decodes a 200 answer into the envelope of T; fails the test for anything else.
    template <class T>
    BaseTArgs<T> Decode(const httplib::Result& result) {
        EXPECT_TRUE(result) << "no answer";
        if (!result) {
            return {};
        }
        EXPECT_EQ(result->status, 200) << result->body;
        auto decoded = DealJson<BaseTArgs<T>>(result->body);
        EXPECT_TRUE(decoded) << "answer does not decode: " << result->body;
        return decoded.value_or(BaseTArgs<T>{});
    }
    template <class T>
    T Ok(const httplib::Result& result) {
        auto envelope = Decode<T>(result);
        EXPECT_TRUE(envelope.success) << envelope.message;
        return envelope.result;
    }

    int Balance(const std::string& token = kMainToken);
    std::string Upload(const std::string& bytes, const std::string& token = kMainToken);
    std::string BaseUrl() const { return m_Server->BaseUrl(); }
    // The test's database as --db takes it: the file, or the URI of its PostgreSQL database.
    std::string DbLocation() const;
    // A connection of the test's own to its database, for checks that read it directly.
    std::unique_ptr<Database> OpenDb() const { return std::make_unique<Database>(DbLocation()); }
    // A second database of the test's store with nothing in it, as --db takes it.
    std::string EmptyDatabase();
    ServerOptions Options();
    // A fixture's own changes to the options every start uses.
    virtual void Configure(ServerOptions&) {}

    std::filesystem::path m_Dir;
    // The PostgreSQL database of this test; empty on SQLite.
    std::string m_PgDatabase;
    std::string m_PgEmptyDatabase;
    std::unique_ptr<HallServer> m_Server;
    std::unique_ptr<httplib::Client> m_Client;
    std::shared_ptr<std::atomic<std::int64_t>> m_OffsetMsShared =
        std::make_shared<std::atomic<std::int64_t>>(0);
    std::atomic<std::int64_t>& m_OffsetMs = *m_OffsetMsShared;
};

// Percent-encodes a query value as the client does (UTF-8 bytes).
std::string UrlEncode(const std::string& text);

// A small PNG of the given size with a skin-coloured middle when `face` is set.
std::string MakePng(int width, int height, bool face);

}  // namespace hall::server::test
