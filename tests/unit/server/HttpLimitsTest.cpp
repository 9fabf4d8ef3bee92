// What a slow or greedy client may cost: stalled and trickled heads, connections per address,
// bodies over the cap (chunked too) and bodies sent without a token.
#include <memory>
#include <thread>
#include <vector>

#include "RawSocket.h"
#include "ServerHarness.h"

namespace hall::server::test {
namespace {

using std::chrono::milliseconds;

class HttpLimitsTest : public ServerTest {
protected:
    void Configure(ServerOptions& options) override {
        options.http.headerTimeoutMs = 400;
        options.http.maxConnectionsPerAddress = 300;
    }

    // A wallet request on a connection of its own, that must be answered within two seconds.
    bool WalletAnswers() {
        httplib::Client client(BaseUrl());
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(2, 0);
        auto result = client.Get("/game/wallet", {{"X-Access-Token", kMainToken}});
        return result && result->status == 200 && result->body.find("\"success\":true") != std::string::npos;
    }

    std::string Head(const std::string& method, const std::string& path, const std::string& extra) {
        return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
    }
};

TEST_P(HttpLimitsTest, StalledClientsDoNotHoldUpOthers) {
    std::vector<std::unique_ptr<RawSocket>> stalled;
    for (int i = 0; i < 256; ++i) {
        stalled.push_back(std::make_unique<RawSocket>(m_Server->Port()));
        ASSERT_TRUE(stalled.back()->Connected());
        // One header line, and then nothing.
        ASSERT_TRUE(stalled.back()->Send("GET /game/wallet HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(WalletAnswers()) << "request " << i << " with 256 stalled connections open";
    }
}

TEST_P(HttpLimitsTest, AHeadTrickledLineByLineIsCutOff) {
    RawSocket slow(m_Server->Port());
    ASSERT_TRUE(slow.Send("GET /game/wallet HTTP/1.1\r\n"));
    bool closed = false;
    // A header line every 100 ms keeps any per-read timeout happy; the head as a whole has 400 ms.
    for (int i = 0; i < 30 && !closed; ++i) {
        slow.Send("X-Filler-" + std::to_string(i) + ": 1\r\n");
        closed = slow.ClosedWithin(milliseconds(100));
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(WalletAnswers());
}

class ConnectionCapTest : public HttpLimitsTest {
protected:
    void Configure(ServerOptions& options) override { options.http.maxConnectionsPerAddress = 8; }
};

TEST_P(ConnectionCapTest, OneAddressGetsOnlySoManyConnections) {
    std::vector<std::unique_ptr<RawSocket>> open;
    for (int i = 0; i < 8; ++i) {
        open.push_back(std::make_unique<RawSocket>(m_Server->Port()));
        ASSERT_TRUE(open.back()->Send("GET /game/wallet HTTP/1.1\r\n"));
    }
    // Let the server take them all before the one too many arrives.
    std::this_thread::sleep_for(milliseconds(100));
    RawSocket extra(m_Server->Port());
    EXPECT_TRUE(extra.ClosedWithin(milliseconds(2000)));
    open.pop_back();
    // The server notices the closed connection on its own time: try again for up to 4 s.
    bool answered = false;
    for (int i = 0; i < 80 && !answered; ++i) {
        answered = WalletAnswers();
        if (!answered) {
            std::this_thread::sleep_for(milliseconds(50));
        }
    }
    EXPECT_TRUE(answered) << "a freed place is given again";
}

TEST_P(HttpLimitsTest, TheTokenIsCheckedBeforeTheBodyIsRead) {
    RawSocket client(m_Server->Port());
    // A body is announced but never sent: the refusal must not wait for it.
    ASSERT_TRUE(client.Send(Head("POST", "/game/memorial/tablet/create/v6",
                                 "Content-Type: application/json\r\nContent-Length: 100000\r\n")));
    std::string answer = client.Receive(milliseconds(2000));
    EXPECT_NE(answer.find("\"code\":401"), std::string::npos) << answer;
    EXPECT_TRUE(client.ClosedWithin(milliseconds(3000))) << "the unread body is not taken for a request";
}

TEST_P(HttpLimitsTest, BodiesOverTheCapAreRefusedUnreadChunkedOrNot) {
    const std::string token = "X-Access-Token: " + kMainToken + "\r\n";
    {
        RawSocket client(m_Server->Port());
        ASSERT_TRUE(
            client.Send(Head("POST", "/game/memorial/tablet/create/v6",
                             token + "Content-Type: application/json\r\nContent-Length: 268435456\r\n")));
        std::string answer = client.Receive(milliseconds(2000));
        EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos) << answer;
        EXPECT_NE(answer.find("\"code\":413"), std::string::npos) << answer;
    }
    RawSocket client(m_Server->Port());
    ASSERT_TRUE(
        client.Send(Head("POST", "/game/memorial/tablet/create/v6",
                         token + "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n")));
    // 1 MiB in 64 KiB chunks, far over the cap; the server may stop reading part way.
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    for (int i = 0; i < 16 && client.Send(chunk); ++i) {
    }
    client.Send("0\r\n\r\n");
    std::string answer = client.Receive(milliseconds(3000));
    EXPECT_NE(answer.find("\"code\":413"), std::string::npos) << answer.substr(0, 300);
    EXPECT_TRUE(WalletAnswers());
}

TEST_P(HttpLimitsTest, AClientWaitingToSendItsBodyIsToldToGoOn) {
    std::string png = MakePng(20, 20, false);
    RawSocket client(m_Server->Port());
    ASSERT_TRUE(
        client.Send(Head("POST", "/dev/upload",
                         "X-Access-Token: " + kMainToken + "\r\nContent-Type: image/png\r\nContent-Length: " +
                             std::to_string(png.size()) + "\r\nExpect: 100-continue\r\n")));
    EXPECT_EQ(client.Receive(milliseconds(2000), "\r\n\r\n").rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u);
    ASSERT_TRUE(client.Send(png));
    std::string answer = client.Receive(milliseconds(2000), "\"timestamp\"");
    EXPECT_NE(answer.find("\"success\":true"), std::string::npos) << answer;
}

INSTANTIATE_TEST_SUITE_P(Stores, HttpLimitsTest, AllStores(), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, ConnectionCapTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
