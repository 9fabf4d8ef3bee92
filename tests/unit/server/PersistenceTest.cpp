// What survives a restart, and a process killed in the middle of a burst of purchases.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "ServerHarness.h"
#include "server/db/Database.h"

namespace hall::server::test {
namespace {

class PersistenceTest : public ServerTest {};

TEST_F(PersistenceTest, ARestartKeepsEverything) {
    ASSERT_TRUE(Decode<std::string>(
                    Post("/game/group/tablet/buy?byCount=1&type=BUY&days=2&itemId=2001&groupTabletId=1"))
                    .success);
    std::string wish =
        Ok<std::string>(Get("/game/group/tablet/wishes/add?groupTabletId=1&word=" + UrlEncode("常回家看看")));
    std::string picture = Upload(MakePng(50, 50, false));
    int balance = Balance();
    Restart();
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish)).word,
              "常回家看看");
    auto file = Get(picture.substr(picture.find("/pictures/")), "");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(Ok<std::vector<TabletListResultItem>>(
                  Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=10&isShare=False&stId=1"))
                  .size(),
              8u);
}

TEST_F(PersistenceTest, SeedingASeededDatabaseAddsNothing) {
    m_Client.reset();
    m_Server.reset();
    ServerOptions options = Options();
    options.seedDemo = true;
    m_Server = std::make_unique<HallServer>(options);
    ASSERT_TRUE(m_Server->Start());
    m_Client = std::make_unique<httplib::Client>(m_Server->BaseUrl());
    EXPECT_EQ(Ok<std::vector<TabletListResultItem>>(
                  Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=100&isShare=False&stId=1"))
                  .size(),
              8u);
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
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::string bin = std::string(HALL_BIN_DIR) + "/hall-server";
        std::string content = FixtureContent().string();
        execl(bin.c_str(), bin.c_str(), "--db", db.c_str(), "--listen", "127.0.0.1:0", "--content",
              content.c_str(), "--dev", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(out[0]);
    return {pid, line};
}

TEST_F(PersistenceTest, AKilledProcessLeavesNoChargeWithoutItsOffering) {
    m_Client.reset();
    m_Server.reset();
    auto [pid, url] = Spawn(DbPath().string());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;

    std::atomic<int> done{0};
    std::vector<std::thread> buyers;
    for (int t = 0; t < 4; ++t) {
        buyers.emplace_back([&, url = url] {
            httplib::Client client(url);
            client.set_read_timeout(5, 0);
            httplib::Headers headers{{"X-Access-Token", kMainToken}};
            for (int i = 0; i < 60; ++i) {
                auto r = client.Post(
                    "/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=2001&groupTabletId=1", headers,
                    "", "text/plain");
                if (!r) {
                    return;
                }
                ++done;
            }
        });
    }
    while (done < 40) {
        std::this_thread::yield();
    }
    kill(pid, SIGKILL);
    for (auto& b : buyers) {
        b.join();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Database db(DbPath().string());
    auto scalar = [&](const char* sql) { return db.Prepare(sql).ScalarInt().value_or(-1); };
    std::int64_t spent = 5000 - scalar("SELECT balance FROM app_user WHERE id = 1");
    std::int64_t charged =
        scalar("SELECT COALESCE(SUM(cost), 0) FROM purchase WHERE user_id = 1 AND paid_with = 'BUY'");
    std::int64_t bought = scalar("SELECT COUNT(*) FROM purchase WHERE user_id = 1 AND paid_with = 'BUY'");
    // The demo stands one bunch of flowers at group tablet 1 already.
    std::int64_t standing =
        scalar("SELECT COUNT(*) FROM offering WHERE group_tablet_id = 1 AND item_id = 2001") - 1;
    EXPECT_GE(bought, 40);
    EXPECT_EQ(spent, charged);
    EXPECT_EQ(charged, bought * 10);
    EXPECT_EQ(standing, bought);
    EXPECT_EQ(db.Prepare("PRAGMA integrity_check").Step() ? 1 : 0, 1);
}

}  // namespace
}  // namespace hall::server::test
