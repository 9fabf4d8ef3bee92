// Three hall-server processes on one PostgreSQL database, as behind a load balancer: purchases from
// one wallet spread over all three leave the exact balance, and what one server writes the other
// two read at once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PostgresCluster.h"
#include "ServerHarness.h"
#include "server/db/Database.h"
#include "support/ChildProcess.h"

namespace hall::server::test {
namespace {

// Together 150 purchases and 15 top-ups, each sent from a thread of its own.
constexpr int kServers = 3;
constexpr int kPurchasesPerServer = 50;
constexpr int kTopUpsPerServer = 5;
// Ends in an open days parameter: callers append the number of days, which scales the price.
const std::string kIncense = "/game/group/tablet/buy?byCount=1&type=BUY&itemId=4001&groupTabletId=1&days=";
const std::string kTopUp = "/dev/pay?exchangeId=1";

// The helpers are public because the functions built in Writes() are not members and call them
// through a reference.
class ScaleOutTest : public ::testing::Test {
public:
    void SetUp() override {
        // Skipping returns with the database name still empty, which is how TearDown knows that
        // there is nothing to drop.
        if (!PostgresBase()) {
            GTEST_SKIP() << "HALL_TEST_POSTGRES is not set";
        }
        // The process id keeps test runs going on at the same time out of each other's database.
        m_Database = "hall_scale_" + std::to_string(getpid());
        // A database left by a killed run of the same process id goes first.
        DropDatabase(m_Database);
        CreateDatabase(m_Database);
        // All three start at once on the empty database, so they meet in the migration; one seeds.
        for (int i = 0; i < kServers; ++i) {
            // Port 0 lets the system choose a free port for each server, so the real address is
            // known only from what the process prints.
            std::vector<std::string> args{"--db",      PostgresUri(m_Database),   "--listen", "127.0.0.1:0",
                                          "--content", FixtureContent().string(), "--dev"};
            if (i == 0) {
                args.insert(args.end(), {"--seed", "demo"});
            }
            m_Processes.push_back(std::make_unique<hall::testing::ChildProcess>(
                std::string(HALL_BIN_DIR) + "/hall-server", args));
        }
        // Waiting starts only after all three are launched; waiting inside the first loop would
        // let one server finish the migration alone. The urls are stored in start order, so index
        // i names the same server in both lists.
        for (auto& process : m_Processes) {
            auto url = process->ReadLine(std::chrono::seconds(60));
            ASSERT_TRUE(url && url->starts_with("http://"))
                << "hall-server did not start: " << process->Errors();
            m_Urls.push_back(*url);
        }
    }

    void TearDown() override {
        // The servers must be gone first, since PostgreSQL does not drop a database that still has
        // open sessions unless forced.
        m_Processes.clear();
        if (!m_Database.empty()) {
            DropDatabase(m_Database);
        }
    }

    // One request to one server, on a connection of its own (callers run on many threads).
    httplib::Result Send(int server, const std::string& method, const std::string& path,
                         const std::string& body = "", const std::string& type = "application/json") const {
        httplib::Client client(m_Urls.at(server));
        // Purchases from the same wallet can hold each other up, so a slow answer gets a minute
        // before it counts as none.
        client.set_read_timeout(60, 0);
        // Every request acts for the same user, so all three servers work on one wallet.
        httplib::Headers headers{{"X-Access-Token", kMainToken}};
        return method == "GET" ? client.Get(path, headers) : client.Post(path, headers, body, type);
    }

    template <class T>
    static BaseTArgs<T> Envelope(const httplib::Result& result) {
        // Checks only that an answer came with status 200 and decodes; success is left to the
        // caller. It uses EXPECT because ASSERT cannot return from a function with a value, and
        // falls back to a default envelope.
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        auto decoded = result ? DealJson<BaseTArgs<T>>(result->body) : std::nullopt;
        EXPECT_TRUE(decoded) << "answer does not decode";
        return decoded.value_or(BaseTArgs<T>{});
    }
    template <class T>
    static T Ok(const httplib::Result& result) {
        // For calls that must succeed: adds the success check and unwraps the result.
        auto envelope = Envelope<T>(result);
        EXPECT_TRUE(envelope.success) << envelope.message;
        return envelope.result;
    }

    int Balance(int server) const { return Ok<WalletResult>(Send(server, "GET", "/game/wallet")).balance; }

    // Purchases the test's own connection sees in the database.
    std::int64_t RecordedPurchases() const {
        // A fresh connection that bypasses the servers, so the count is what was really stored and
        // not what a server believes. Without a value it gives -1, which no count can be.
        Database db(PostgresUri(m_Database));
        return db.Prepare("SELECT COUNT(*) FROM purchase WHERE user_id = ? AND paid_with = 'BUY'")
            .BindAll(kDemoUsers[0].userId)
            .ScalarInt()
            .value_or(-1);
    }

private:
    std::string m_Database;
    std::vector<std::unique_ptr<hall::testing::ChildProcess>> m_Processes;
    std::vector<std::string> m_Urls;
};

TEST_F(ScaleOutTest, PurchasesSpreadOverThreeServersLeaveTheExactBalance) {
    // What a top-up gives and an incense costs, measured on different servers.
    int before = Balance(0);
    ASSERT_TRUE(Envelope<std::string>(Send(1, "POST", kTopUp, "{}")).success);
    int topUpCoins = Balance(2) - before;
    ASSERT_GT(topUpCoins, 0);
    ASSERT_TRUE(Envelope<std::string>(Send(2, "POST", kIncense + "1", "{}")).success);
    int price = before + topUpCoins - Balance(0);
    ASSERT_GT(price, 0);

    // Dear enough that the wallet, with every top-up, pays for fewer than 100 of the 150: some
    // purchases must be refused, and none may overdraw it.
    const int start = Balance(1);
    const int allTopUps = kServers * kTopUpsPerServer * topUpCoins;
    // Adding 1 after the rounded-down division makes 100 purchases cost more than all the money
    // there can be. With start 1595, top-ups of 9000 and price 5: 10595 / 500 = 21, so 22 days at
    // a cost of 110, and 10595 coins pay for at most 96 purchases.
    const int days = (start + allTopUps) / (price * 100) + 1;
    const int cost = days * price;
    const std::int64_t recordedBefore = RecordedPurchases();

    std::mutex mutex;
    int bought = 0;
    int refused = 0;
    int toppedUp = 0;
    std::vector<std::string> failures;
    // Counts all 165 threads and must match the number started below: with fewer, the latch would
    // never open and every thread would wait for good.
    std::latch go(kServers * (kPurchasesPerServer + kTopUpsPerServer));
    std::vector<std::thread> clients;
    for (int server = 0; server < kServers; ++server) {
        for (int i = 0; i < kPurchasesPerServer + kTopUpsPerServer; ++i) {
            bool purchase = i < kPurchasesPerServer;
            // The server number and the kind are copied because they change with the loops;
            // everything else is shared by reference and outlives the threads, which are joined
            // below.
            clients.emplace_back([&, server, purchase] {
                go.arrive_and_wait();
                // Sent outside the lock, so the requests really overlap; the lock covers only the
                // counting.
                auto result = Send(server, "POST", purchase ? kIncense + std::to_string(days) : kTopUp, "{}");
                auto decoded = result ? DealJson<BaseTArgs<std::string>>(result->body) : std::nullopt;
                std::lock_guard lock(mutex);
                if (!decoded) {
                    failures.push_back(result ? result->body : "no answer");
                } else if (decoded->success) {
                    ++(purchase ? bought : toppedUp);
                } else if (purchase && decoded->code == 111) {
                    ++refused;
                } else {
                    failures.push_back(decoded->message);
                }
            });
        }
    }
    // After the joins no thread writes the counters any more, so they are read without the lock.
    for (auto& client : clients) {
        client.join();
    }

    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " failed, first: " << (failures.empty() ? "" : failures[0]);
    EXPECT_EQ(toppedUp, kServers * kTopUpsPerServer);
    EXPECT_EQ(bought + refused, kServers * kPurchasesPerServer);
    // While the wallet held enough, nothing was refused.
    EXPECT_GE(bought, start / cost);
    EXPECT_GT(refused, 0);
    // Which purchases win varies from run to run, so the balance is worked out from the counts. A
    // lost update or a double charge would make it differ.
    const int expected = start + toppedUp * topUpCoins - bought * cost;
    EXPECT_GE(expected, 0);
    for (int server = 0; server < kServers; ++server) {
        EXPECT_EQ(Balance(server), expected) << "on server " << server;
    }
    // Ties the answers to the stored rows: a purchase reported as bought but not stored, or
    // refused but stored, breaks the equality.
    EXPECT_EQ(RecordedPurchases() - recordedBefore, bought);
    // The split between bought and refused depends on timing, so the report keeps the figures of
    // each run.
    RecordProperty("bought", bought);
    RecordProperty("refused", refused);
    RecordProperty("balance", expected);
}

// One kind of write: done on one server, it answers what the others must show; `look` answers what
// another server shows.
struct Write {
    std::string what;
    // Returns two strings: the key that is handed to look, and the text that look must answer.
    std::function<std::pair<std::string, std::string>(const ScaleOutTest&, int server, int round)> write;
    std::function<std::string(const ScaleOutTest&, int server, const std::string& key)> look;
};

std::vector<Write> Writes() {
    const std::string tablets =
        "/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=100&isShare=False";
    return {
        {"a tablet",
         [](const ScaleOutTest& t, int server, int round) {
             TabletCreateRoot create;
             create.ancestralHallId = "1";
             // Server and round make each name unique, so a reader cannot be satisfied by an
             // earlier tablet. The name serves as both key and expected answer.
             create.name = "陈远" + std::to_string(server) + "-" + std::to_string(round);
             create.relation = "祖父";
             create.relationKey = "grandfather";
             t.Ok<std::string>(t.Send(server, "POST", "/game/memorial/tablet/create/v6", ToJson(create)));
             return std::pair{create.name, create.name};
         },
         [tablets](const ScaleOutTest& t, int server, const std::string& name) {
             for (const auto& tablet :
                  t.Ok<std::vector<TabletListResultItem>>(t.Send(server, "POST", tablets))) {
                 if (tablet.name == name) {
                     return name;
                 }
             }
             return std::string("(not listed)");
         }},
        {"a wish",
         [](const ScaleOutTest& t, int server, int round) {
             // The server's answer to the add is the wish's id, which becomes the key; the word
             // itself is what another server must show for it.
             std::string word = "远方来的寄语" + std::to_string(server) + "-" + std::to_string(round);
             std::string id = t.Ok<std::string>(t.Send(
                 server, "GET", "/game/group/tablet/wishes/add?groupTabletId=1&word=" + UrlEncode(word)));
             return std::pair{id, word};
         },
         [](const ScaleOutTest& t, int server, const std::string& id) {
             return t
                 .Ok<WisheslistRecordsItem>(
                     t.Send(server, "GET", "/game/group/tablet/wishes/details?wordId=" + id))
                 .word;
         }},
        {"a purchase",
         [](const ScaleOutTest& t, int server, int) {
             // A purchase needs no key: the expected text is the balance its own server shows
             // afterwards. This holds because the writes run one after another and nothing else
             // touches the wallet in between.
             t.Ok<std::string>(t.Send(server, "POST", kIncense + "1", "{}"));
             return std::pair{std::string(), std::to_string(t.Balance(server))};
         },
         [](const ScaleOutTest& t, int server, const std::string&) {
             return std::to_string(t.Balance(server));
         }},
        {"a picture",
         [](const ScaleOutTest& t, int server, int round) {
             // The size differs by round and server, from 20 x 10 up to 21 x 12, so no two of
             // these pictures are alike.
             std::string url = t.Ok<std::string>(
                 t.Send(server, "POST", "/dev/upload", MakePng(20 + round, 10 + server, false), "image/png"));
             // Cuts off the writer's own address; with it, the path could not be asked of another
             // server.
             std::string path = url.substr(url.find("/pictures/"));
             auto served = t.Send(server, "GET", path);
             // The expected bytes are those the writer serves. Its fallback text differs from the
             // reader's, so a picture that neither serves cannot count as a match.
             return std::pair{path, served ? served->body : std::string("(not served by its writer)")};
         },
         [](const ScaleOutTest& t, int server, const std::string& path) {
             auto served = t.Send(server, "GET", path);
             return served && served->status == 200 ? served->body : std::string("(not served)");
         }},
    };
}

TEST_F(ScaleOutTest, WhatOneServerWritesTheOthersReadAtOnce) {
    for (const Write& kind : Writes()) {
        // The second round writes after the readers have already answered once, so a server that
        // kept its earlier answer would be caught. In all there are 4 kinds x 2 rounds x 3 writers
        // x 2 readers = 48 comparisons.
        for (int round = 0; round < 2; ++round) {
            for (int writer = 0; writer < kServers; ++writer) {
                auto [key, expected] = kind.write(*this, writer, round);
                for (int reader = 0; reader < kServers; ++reader) {
                    if (reader != writer) {
                        EXPECT_EQ(kind.look(*this, reader, key), expected)
                            << kind.what << " written on server " << writer << ", read on " << reader;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace hall::server::test
