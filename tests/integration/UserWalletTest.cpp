/*
 * Runs the user's wallet refresh against a real HallServer with seeded demo data, started once for
 * the suite in a temporary directory. Each test gets its own HTTP client, user and bridge, which
 * SetUp registers in the global GameEntry, and answers arrive only while Pump polls the client.
 */
#include <gtest/gtest.h>

#include "Pump.h"
#include "backend/XWebRequest.h"
#include "core/Const.h"
#include "engine/net/HttpClient.h"
#include "server/HallServer.h"
#include "server/demo/DemoFamily.h"
#include "support/HallHarness.h"
#include "support/StartupFixture.h"

namespace {

// The user and hall state against the reference backend in this process.
struct UserWallet : ::testing::Test {
    // Seeding the demo family draws its pictures: one server serves the whole suite.
    static inline std::unique_ptr<hall::testing::TempDir> dir;
    // Keeps its database inside dir, so it has to be gone before the directory is.
    static inline std::unique_ptr<hall::server::HallServer> server;
    std::unique_ptr<hall::testing::StartupFixture> f;
    engine::HttpClient http;
    // Holds on to http by reference, so http has to be declared before it.
    hall::XWebRequest web{http};
    // Read while the test object is built, before SetUp points the global address at the test
    // server.
    std::string savedBase = hall::Const::URL_BASE;

    static void SetUpTestSuite() {
        dir = std::make_unique<hall::testing::TempDir>("wallet");
        hall::server::ServerOptions options;
        options.dbPath = (dir->path / "hall.db").string();
        options.contentDir = std::filesystem::path(HALL_SOURCE_DIR) / "content";
        options.seedDemo = true;
        server = std::make_unique<hall::server::HallServer>(options);
        std::string error;
        // A server that failed to start is dropped, so SetUp finds null and fails each test with a
        // clear message.
        if (!server->Start(&error)) {
            server.reset();
        }
    }
    static void TearDownTestSuite() {
        server.reset();
        dir.reset();
    }
    void SetUp() override {
        ASSERT_NE(server, nullptr) << "the reference backend did not start";
        hall::Const::URL_BASE = server->BaseUrl();
        f = std::make_unique<hall::testing::StartupFixture>("wallet");
        // Clears what an earlier test registered. The new entries point into this test's fixture,
        // which therefore has to exist first.
        hall::GameEntry::ResetForTests();
        hall::GameEntry::PlatformServices services;
        services.Event = &f->events;
        hall::GameEntry::CustomComponents components;
        components.NativateCall = &f->bridge;
        components.XWebRequest = &web;
        components.UserInfo = &f->user;
        hall::GameEntry::Fill(services, components);
    }
    void TearDown() override {
        // GoogleTest calls this even after a failed SetUp; restoring the address is harmless then,
        // and so is resetting an empty pointer.
        hall::Const::URL_BASE = savedBase;
        f.reset();
    }
    bool Pump(const std::function<bool()>& done) {
        return test::PumpUntil(done, [this] { http.Poll(); });
    }
};

TEST_F(UserWallet, RefreshStoresTheWalletAndTheLastCallbackRunsForEachAnswer) {
    f->user.SetToken(hall::testing::DemoTokenMessage());
    int first = 0;
    int last = 0;
    f->user.RefreshUserWallet([&] { ++first; });
    f->user.RefreshUserWallet([&] { ++last; });
    // Both answers run the callback given last, so last reaches two while first stays at zero.
    ASSERT_TRUE(Pump([&] { return last == 2; }));
    EXPECT_EQ(first, 0) << "the callback is one slot: the last one given";
    EXPECT_GT(f->user.UserWallet.balance, 0);
    EXPECT_EQ(f->CallsOf("CallTocast"), 0u);
}

TEST_F(UserWallet, AFailedRefreshToastsAndLeavesTheWalletAsItWas) {
    f->user.SetToken("not-a-token,1,1,,false");
    // An arbitrary balance that a failed refresh could not leave behind by chance, neither by
    // clearing nor by overwriting it.
    f->user.UserWallet.balance = 77;
    bool called = false;
    f->user.RefreshUserWallet([&] { called = true; });
    // The toast marks the end of the failed request; waiting for the callback would never finish.
    ASSERT_TRUE(Pump([&] { return f->CallsOf("CallTocast") == 1; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(f->user.UserWallet.balance, 77);
}

}  // namespace
