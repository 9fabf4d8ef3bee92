// Several servers on one database at once, as behind a load balancer: exact balances when they
// sell from one wallet, one migration and one seed when they start together.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ServerHarness.h"
#include "server/http/RequestError.h"

namespace hall::server::test {
namespace {

class SharedDatabaseTest : public ServerTest {};

TEST_P(SharedDatabaseTest, TwoServersSellingFromOneWalletLeaveTheExactBalance) {
    // The second server takes the fixture's own options, which puts it on the same database as the
    // server the fixture already runs. Everything below depends on that sharing.
    HallServer second(Options());
    std::string error;
    ASSERT_TRUE(second.Start(&error)) << error;
    // Flowers cost 10 a day: the member's coins pay for half of what the buyers ask for.
    constexpr int kPrice = 10;
    const int start = Balance(kMemberToken);
    // Whole days only. With 1000 coins this is 100, so the four buyers ask 50 times each: 200
    // requests, 100 sold, 100 refused, nothing left. With 50 coins it is 5 and each asks twice: 8
    // requests, 5 sold, 3 refused.
    const int affordable = start / kPrice;
    ASSERT_GT(affordable, 0);
    std::atomic<int> sold{0};
    std::atomic<int> refused{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> buyers;
    for (const std::string& url : {BaseUrl(), second.BaseUrl()}) {
        for (int k = 0; k < 2; ++k) {
            // The url is captured by value because the loop variable is gone before the thread
            // ends. The counters are shared by reference, hence atomic.
            buyers.emplace_back([&, url] {
                httplib::Client client(url);
                client.set_read_timeout(30, 0);
                const httplib::Headers headers{{"X-Access-Token", kMemberToken}};
                for (int i = 0; i < affordable / 2; ++i) {
                    auto result = client.Post(
                        "/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=2001&groupTabletId=1",
                        headers, "", "text/plain");
                    // A lost reply or a body that does not parse gives no answer and counts as
                    // failed. A database conflict that reaches the client therefore cannot pass
                    // for a short balance.
                    auto answer = result ? DealJson<BaseArgs>(result->body) : std::nullopt;
                    if (answer && answer->success) {
                        ++sold;
                    } else if (answer && answer->code == kCodeShortBalance) {
                        ++refused;
                    } else {
                        ++failed;
                    }
                }
            });
        }
    }
    // The counters are final only after every join, and the threads hold references to them.
    for (std::thread& buyer : buyers) {
        buyer.join();
    }
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(sold.load(), affordable);
    EXPECT_EQ(refused.load(), 4 * (affordable / 2) - affordable);
    EXPECT_EQ(Balance(kMemberToken), start - sold * kPrice);
    auto db = OpenDb();
    // A query without a value yields -1, which no count or sum here can equal, so it fails the
    // check. kDemoUsers[1] has to be the user behind kMemberToken.
    auto scalar = [&db](const char* sql) {
        return db->Prepare(sql).BindAll(kDemoUsers[1].userId).ScalarInt().value_or(-1);
    };
    // Each charge with its record: nothing charged twice, nothing recorded uncharged.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM purchase WHERE user_id = ? AND paid_with = 'BUY'"), sold.load());
    EXPECT_EQ(scalar("SELECT COALESCE(SUM(cost), 0) FROM purchase WHERE user_id = ?"),
              start - Balance(kMemberToken));
}

TEST_P(SharedDatabaseTest, ServersStartingTogetherOnAnEmptyDatabaseMigrateAndSeedItOnce) {
    const std::string location = EmptyDatabase();
    constexpr int kServers = 4;
    std::vector<std::unique_ptr<HallServer>> servers;
    std::vector<std::string> errors(kServers);
    // Elements of a vector<char> are separate memory locations, so each thread may write its own
    // without a lock. The packed bits of a vector<bool> would race.
    std::vector<char> started(kServers, 0);
    // All servers are built before the first one starts, so that the Start calls overlap as much
    // as possible.
    for (int i = 0; i < kServers; ++i) {
        ServerOptions options = Options();
        options.dbPath = location;
        options.seedDemo = true;
        servers.push_back(std::make_unique<HallServer>(options));
    }
    {
        std::vector<std::thread> starts;
        for (int i = 0; i < kServers; ++i) {
            starts.emplace_back([&, i] { started[i] = servers[i]->Start(&errors[i]); });
        }
        for (std::thread& start : starts) {
            start.join();
        }
    }
    for (int i = 0; i < kServers; ++i) {
        ASSERT_TRUE(started[i]) << errors[i];
    }
    Database db(location);
    // Each query gives 1 after a single seeding. A second one would show as 2: another mark,
    // another family, or a second offer at the lowest price.
    for (const char* sql :
         {"SELECT COUNT(*) FROM seed_mark", "SELECT COUNT(*) FROM family_group",
          "SELECT COUNT(*) FROM exchange_offer WHERE price = (SELECT MIN(price) FROM exchange_offer)"}) {
        EXPECT_EQ(db.Prepare(sql).ScalarInt(), 1) << sql;
    }
    // Every server answers from the one seeded family.
    for (const auto& server : servers) {
        httplib::Client client(server->BaseUrl());
        auto tablets = Ok<std::vector<TabletListResultItem>>(
            client.Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=100&isShare=False&stId=1",
                        httplib::Headers{{"X-Access-Token", kMainToken}}, "", "text/plain"));
        EXPECT_EQ(tablets.size(), 8u);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedDatabaseTest, AllStores(), StoreName);

}  // namespace
}  // namespace hall::server::test
