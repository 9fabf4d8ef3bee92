// A PostgreSQL server that drops the connections (a restart, a failover) costs the requests that
// find theirs gone, not the server: each connection is opened again on its next use.
#include "ServerHarness.h"
#include "server/db/Database.h"

namespace hall::server::test {
namespace {

// One thread, so the connection it holds is the one cut and the one that must come back.
class LostConnectionTest : public ServerTest {
protected:
    void Configure(ServerOptions& options) override { options.http.threads = 1; }
};

TEST_P(LostConnectionTest, TheServerAnswersAgainAfterTheDatabaseCutsItsConnections) {
    ASSERT_EQ(Balance(), 5000);
    OpenDb()
        ->Prepare(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND "
            "pid <> "
            "pg_backend_pid()")
        .Run();
    // At most the one request that finds the connection gone is refused.
    int answered = 0;
    for (int i = 0; i < 4 && answered < 3; ++i) {
        auto result = Get("/game/wallet");
        auto answer = result ? DealJson<BaseTArgs<WalletResult>>(result->body) : std::nullopt;
        if (answer && answer->success) {
            EXPECT_EQ(answer->result.balance, 5000);
            ++answered;
        }
    }
    EXPECT_EQ(answered, 3);
}

// Only PostgreSQL has connections of a server's own to cut.
INSTANTIATE_TEST_SUITE_P(Stores, LostConnectionTest, ::testing::Values(Store::Postgres), StoreName);

}  // namespace
}  // namespace hall::server::test
