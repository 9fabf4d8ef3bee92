// What survives a restart, and a process killed in the middle of bursts of purchases, tablet
// creations and top-ups.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ServerHarness.h"
#include "server/db/Database.h"

namespace hall::server::test {
namespace {

class PersistenceTest : public ServerTest {};

TEST_P(PersistenceTest, ARestartKeepsEverything) {
    ASSERT_TRUE(Decode<std::string>(
                    Post("/game/group/tablet/buy?byCount=1&type=BUY&days=2&itemId=2001&groupTabletId=1"))
                    .success);
    // The answer to adding a wish is its id, which is used to look the wish up after the restart.
    std::string wish =
        Ok<std::string>(Get("/game/group/tablet/wishes/add?groupTabletId=1&word=" + UrlEncode("常回家看看")));
    std::string picture = Upload(MakePng(50, 50, false));
    // Read after the purchase, so the restarted server has to show the charged balance and not the
    // one it was seeded with.
    int balance = Balance();
    Restart();
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish)).word,
              "常回家看看");
    // Only the path is requested, with an empty token, since pictures are served without one.
    auto file = Get(picture.substr(picture.find("/pictures/")), "");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(Ok<std::vector<TabletListResultItem>>(
                  Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=10&isShare=False&stId=1"))
                  .size(),
              8u);
}

TEST_P(PersistenceTest, SeedingASeededDatabaseAddsNothing) {
    // The client goes before the server it talks to, and both go before the new server opens the
    // same database.
    m_Client.reset();
    m_Server.reset();
    ServerOptions options = Options();
    options.seedDemo = true;
    m_Server = std::make_unique<HallServer>(options);
    ASSERT_TRUE(m_Server->Start());
    m_Client = std::make_unique<httplib::Client>(m_Server->BaseUrl());
    // The page size is well above 8, so tablets added by a second seeding would show up in the
    // list.
    EXPECT_EQ(Ok<std::vector<TabletListResultItem>>(
                  Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=100&isShare=False&stId=1"))
                  .size(),
              8u);
    // The total counts all wishes, not just the page of 5 that was asked for.
    EXPECT_EQ(
        Ok<WisheslistResult>(Get("/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=1&pageSize=5"))
            .total,
        6);
}

// Runs the hall-server program on the test's database; answers its pid and base URL.
std::pair<pid_t, std::string> Spawn(const std::string& db) {
    int out[2];
    if (pipe(out) != 0) {
        return {-1, ""};
    }
    pid_t pid = fork();
    if (pid == 0) {
        // Standard output becomes the pipe's write end. The two original descriptors are closed
        // only after that, as they are no longer needed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string bin = std::string(HALL_BIN_DIR) + "/hall-server";
        std::string content = FixtureContent().string();
        // Port 0 lets the system choose, which is why the parent has to read the address from the
        // program's output.
        execl(bin.c_str(), bin.c_str(), "--db", db.c_str(), "--listen", "127.0.0.1:0", "--content",
              content.c_str(), "--dev", static_cast<char*>(nullptr));
        // Reached only when execl() fails. _exit() ends the child without running the exit
        // handlers or flushing the buffers it copied from the test process.
        _exit(127);
    }
    // The parent must give up its own write end, or the read below would never see the end of the
    // pipe if the child died without printing a line.
    close(out[1]);
    std::string line;
    char c = 0;
    // Waits for the program's first line, which is its base URL. If the program ends before that,
    // the line stays empty and the caller's check of the URL fails.
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(out[0]);
    return {pid, line};
}

// The writes a burst acknowledged: each one must be in the database after a kill.
struct Acknowledged {
    // Guards the names and the two plain counters while clients run. The test reads those only
    // after joining the clients; total is atomic because it is polled during the burst.
    std::mutex mutex;
    std::vector<std::string> tabletNames;
    int purchases = 0;
    int topUps = 0;
    std::atomic<int> total{0};
};

// Purchases, tablet creations and top-ups from several clients at once until the server is gone.
std::vector<std::thread> StartBurst(const std::string& url, Acknowledged& acked, int round) {
    std::vector<std::thread> clients;
    // Kinds 0 to 2 buy flowers, 3 and 4 create tablets, and 5 tops up the wallet.
    for (int kind = 0; kind < 6; ++kind) {
        // The URL is copied because the thread outlives this call. The acknowledgements are held
        // by reference and must stay alive until the threads are joined.
        clients.emplace_back([&acked, url, kind, round] {
            httplib::Client client(url);
            client.set_read_timeout(5, 0);
            httplib::Headers headers{{"X-Access-Token", kMainToken}};
            // Six clients with up to 400 requests each leave plenty in flight after the 60 answers
            // that the test waits for.
            for (int i = 0; i < 400; ++i) {
                std::string name;
                auto send = [&]() -> httplib::Result {
                    if (kind < 3) {
                        return client.Post(
                            "/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=2001&groupTabletId=1",
                            headers, "", "text/plain");
                    }
                    if (kind < 5) {
                        TabletCreateRoot create;
                        create.ancestralHallId = "1";
                        // Round, kind and index make every name unique, for example 先人1-3-0, so
                        // the test can ask for exactly one row. The name is also kept in the outer
                        // variable, to be recorded once the answer is in.
                        create.name = name = "先人" + std::to_string(round) + "-" + std::to_string(kind) +
                                             "-" + std::to_string(i);
                        create.relation = "祖父";
                        create.relationKey = "grandfather";
                        return client.Post("/game/memorial/tablet/create/v6", headers, ToJson(create),
                                           "application/json");
                    }
                    return client.Post("/dev/pay?exchangeId=1", headers, "", "text/plain");
                };
                httplib::Result r = send();
                // No answer means the server is gone. The write may still have been committed, so
                // it is left out of the tally and the test compares with "at least".
                if (!r) {
                    return;
                }
                // A refusal, such as a wallet that has run short, acknowledges nothing; the client
                // simply carries on.
                if (r->body.find("\"success\":true") == std::string::npos) {
                    continue;
                }
                std::lock_guard lock(acked.mutex);
                if (kind < 3) {
                    ++acked.purchases;
                } else if (kind < 5) {
                    acked.tabletNames.push_back(name);
                } else {
                    ++acked.topUps;
                }
                ++acked.total;
            }
        });
    }
    return clients;
}

TEST_P(PersistenceTest, AKilledServerKeepsEveryAcknowledgedWriteAndExactBalances) {
    m_Client.reset();
    m_Server.reset();
    Acknowledged acked;
    for (int round = 0; round < 3; ++round) {
        auto [pid, url] = Spawn(DbLocation());
        ASSERT_GT(pid, 0);
        ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
        // The tally runs on through all the rounds, so each round waits for 60 more than it
        // started with.
        int before = acked.total;
        auto clients = StartBurst(url, acked, round);
        while (acked.total < before + 60) {
            std::this_thread::yield();
        }
        // SIGKILL cannot be caught, so the server gets no chance to finish or flush anything while
        // the clients are still sending.
        kill(pid, SIGKILL);
        // The clients stop at their first failed request. Joining them is what makes the unlocked
        // reads of acked below valid.
        for (auto& c : clients) {
            c.join();
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Shows that the server was still running when the signal came and had not ended by
        // itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto opened = OpenDb();
        Database& db = *opened;
        // A query without a value gives -1, which no count or sum below can be mistaken for.
        auto scalar = [&](const std::string& sql) { return db.Prepare(sql).ScalarInt().value_or(-1); };
        if (db.GetDialect() == Dialect::Sqlite) {
            auto check = db.Prepare("PRAGMA integrity_check");
            ASSERT_TRUE(check.Step());
            EXPECT_EQ(check.Text(0), "ok");
        }
        std::int64_t bought = scalar("SELECT COUNT(*) FROM purchase WHERE user_id = 1 AND paid_with = 'BUY'");
        std::int64_t paid = scalar("SELECT COUNT(*) FROM payment WHERE user_id = 1");
        // The database may hold more than was acknowledged: with 40 answers received, 41 rows are
        // right if the kill cut off the last answer.
        EXPECT_GE(bought, acked.purchases) << "round " << round;
        EXPECT_GE(paid, acked.topUps) << "round " << round;
        for (const std::string& name : acked.tabletNames) {
            auto found = db.Prepare("SELECT COUNT(*) FROM tablet WHERE name = ? AND deleted = 0");
            found.Bind(1, name);
            // Neither lost nor stored twice.
            ASSERT_EQ(found.ScalarInt().value_or(0), 1) << name << " was acknowledged";
        }
        // Every coin accounted for: start + top-ups - purchases, each charge with its offering.
        std::int64_t balance = scalar("SELECT balance FROM app_user WHERE id = 1");
        std::int64_t coins = scalar("SELECT COALESCE(SUM(coins), 0) FROM payment WHERE user_id = 1");
        std::int64_t charged =
            scalar("SELECT COALESCE(SUM(cost), 0) FROM purchase WHERE user_id = 1 AND paid_with = 'BUY'");
        // Every term comes from the database, so this must hold exactly even for writes that were
        // never acknowledged. After 30 purchases and no top-up, the balance would be 5000 - 300 =
        // 4700.
        EXPECT_EQ(balance, 5000 + coins - charged) << "round " << round;
        // Each purchase in the burst is one bunch for one day, at 10 coins.
        EXPECT_EQ(charged, bought * 10);
        // The demo stands one bunch of flowers at group tablet 1 already.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM offering WHERE group_tablet_id = 1 AND item_id = 2001") - 1,
                  bought);
    }
    // Without at least one acknowledged write of each kind, the checks above would have proved
    // nothing about it.
    EXPECT_GT(acked.purchases, 0);
    EXPECT_GT(acked.topUps, 0);
    EXPECT_FALSE(acked.tabletNames.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PersistenceTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
