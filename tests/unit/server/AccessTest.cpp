// Tokens, unknown paths, malformed values and the walls between families.
#include <memory>
#include <mutex>
#include <vector>

#include "ServerHarness.h"

namespace hall::server::test {
namespace {

class AccessTest : public ServerTest {};

// The client reads a refusal from the envelope; an HTTP error would reach the user as a transport
// failure ("HTTP/1.1 401 Unauthorized").
TEST_P(AccessTest, TokenProtectedRoutesAnswer401WithoutAKnownToken) {
    const char* paths[] = {"/game/wallet", "/game/gift/list", "/game/v2/ancestral/hall/init?groupId=1&stId=1",
                           "/game/memorial/tablet/relation/list/v6", "/game/activity/type/list"};
    for (const char* path : paths) {
        // An empty token and an unknown one must give the same refusal.
        for (const std::string& token : {std::string(), std::string("not-a-token")}) {
            SCOPED_TRACE(std::string(path) + " token '" + token + "'");
            auto answer = Decode<std::string>(Get(path, token));
            EXPECT_FALSE(answer.success);
            EXPECT_EQ(answer.code, 401);
            EXPECT_EQ(answer.message, "登录已失效，请重新登录");
        }
    }
    // Buying is a POST that would spend coins, so it is tried apart from the reads above.
    auto buy = Decode<std::string>(
        Post("/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=2001&groupTabletId=1", ""));
    EXPECT_EQ(buy.code, 401);
}

TEST_P(AccessTest, PublicRoutesNeedNoTokenAndUnknownPathsAre404) {
    auto version = Get("/game/version/latest?platform=Android&gameVersion=0.4&internalVersion=2", "");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    auto agreement = Get("/api/common/agreement?agreementEnum=CHARGE_PROTOCOL", "");
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->status, 200);
    EXPECT_NE(agreement->body.find("<html"), std::string::npos);
    auto card = Ok<HallInitResult>(Get("/game/v2/ancestral/hall/init?groupId=1&stId=1"));
    // userIcon is a full URL that has to start with BaseUrl; cutting that off leaves the path Get
    // wants. No token is sent, so the picture itself must be public.
    auto picture = Get(card.userInfo.userIcon.substr(BaseUrl().size()), "");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    auto unknown = Get("/game/no/such/path");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

TEST_P(AccessTest, MalformedValuesAreRefusedWithAMessage) {
    // In order: a word for a number, page 0 where pages count from 1, no tablet id, a letter
    // before the digits, a list type that is not accepted, an empty id, and twenty nines, which is
    // above the largest 64-bit value, 18446744073709551615.
    const char* paths[] = {
        "/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=abc&pageSize=5",
        "/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=0&pageSize=5",
        "/game/group/tablet/wishes/list?pageIndex=1&pageSize=5",
        "/game/group/tablet/wishes/list?groupTabletId=x1&pageIndex=1&pageSize=5",
        "/game/group/tablet/list?ancestralHallId=1&type=3&pageIndex=1&pageSize=5",
        "/game/worth/receive?id=",
        "/game/group/tablet/getById?groupTabletId=99999999999999999999&stId=1",
    };
    for (const char* path : paths) {
        auto envelope = Decode<std::string>(Get(path));
        EXPECT_FALSE(envelope.success) << path;
        EXPECT_FALSE(envelope.message.empty()) << path;
    }
    auto buy = Decode<std::string>(
        Post("/game/group/tablet/buy?byCount=two&type=BUY&days=1&itemId=2001&groupTabletId=1"));
    EXPECT_FALSE(buy.success);
    // The message has to name the parameter at fault.
    EXPECT_NE(buy.message.find("byCount"), std::string::npos);
}

TEST_P(AccessTest, AnotherFamilysRecordsAreInvisible) {
    const std::string hall = std::to_string(kStrangerHallId);
    EXPECT_FALSE(Decode<HallInitResult>(Get("/game/v2/ancestral/hall/init?groupId=2&stId=1")).success);
    EXPECT_FALSE(
        Decode<std::vector<TabletListResultItem>>(
            Post("/game/v2/memorial/tablet/list?ancestralHallId=" + hall + "&name=&size=10&isShare=False"))
            .success);
    EXPECT_FALSE(
        Decode<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=900")).success);
    EXPECT_FALSE(
        Decode<GroupTabletResult>(Get("/game/group/tablet/getById?groupTabletId=900&stId=1")).success);
    EXPECT_FALSE(Decode<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=900")).success);
    // Nor can it be changed: deleting, buying for or joining another family's tablets fails and leaves them.
    EXPECT_FALSE(
        Decode<std::string>(Put("/game/memorial/tablet/delete/tablet?memorialTabletId=900")).success);
    EXPECT_FALSE(Decode<std::string>(Put("/game/group/tablet/wishes/delete?wordId=900")).success);
    // Taken right before the purchase, so a refused one that still took coins would show.
    int before = Balance();
    EXPECT_FALSE(Decode<std::string>(
                     Post("/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=2001&groupTabletId=900"))
                     .success);
    EXPECT_EQ(Balance(), before);
    // One foreign id among the user's own is enough to refuse the whole group.
    EXPECT_FALSE(
        Decode<GroupTabletResult>(Post("/game/group/tablet/add?ancestralHallId=1&stId=1&tabletIds=1,900,"))
            .success);
    // Refusals alone do not prove that nothing happened, and the main user cannot see these
    // records anyway. So their owner reads them back: a tablet or wish deleted by the calls above
    // would fail here.
    auto own =
        Ok<TabletDetatilsResult>(Post("/game/memorial/tablet/details?memorialTabletId=900", kStrangerToken));
    EXPECT_EQ(own.tablets.at(0).name, "林先人");
    auto wish =
        Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=900", kStrangerToken));
    EXPECT_EQ(wish.word, "外人的寄语");
}

// A backend that tells every request it answered.
class AccessLogTest : public ServerTest {
protected:
    void Configure(ServerOptions& options) override {
        options.accessLog = [this](const std::string& line) {
            // The log callback may run on a server thread while the test reads m_Lines, so both
            // sides take the lock.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Lines.push_back(line);
        };
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Returned as a copy, so the caller can go through it after the lock is released.
        return m_Lines;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

TEST_P(AccessLogTest, TellsEachRequestWithItsQueryButNeverTheToken) {
    ASSERT_TRUE(Get("/game/memorial/tablet/member/list?relationKey=son"));
    ASSERT_TRUE(Put("/game/group/tablet/delete?groupTabletId=999999"));
    ASSERT_TRUE(Get("/game/no/such/path"));
    // Each call above waits for its answer, so the lines come in the order of the calls. The check
    // relies on a line being logged by the time its answer arrives.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // The number at the end is the HTTP status: 200 for both paths that exist, whatever their
    // envelopes say, and 404 for the unknown one.
    EXPECT_EQ(lines[0], "GET /game/memorial/tablet/member/list?relationKey=son 200");
    EXPECT_EQ(lines[1], "PUT /game/group/tablet/delete?groupTabletId=999999 200");
    EXPECT_EQ(lines[2], "GET /game/no/such/path 404");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kMainToken), std::string::npos);
    }
}

// A backend served to others: payment is the host's business, so the development helpers are gone.
class ServedBackendTest : public ServerTest {
protected:
    void Configure(ServerOptions& options) override { options.devEndpoints = false; }
};

TEST_P(ServedBackendTest, HasNoFreeCoinsAndNoDevelopmentUpload) {
    int before = Balance();
    for (const char* path : {"/dev/pay?exchangeId=5", "/dev/upload"}) {
        // A known token and a picture go along, so that a missing one of either cannot be the
        // reason for the refusal.
        auto result = Post(path, kMainToken, MakePng(10, 10, false), "image/png");
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        // Even a 404 carries an envelope the client can parse.
        auto envelope = DealJson<BaseTArgs<std::string>>(result->body);
        ASSERT_TRUE(envelope) << result->body;
        EXPECT_FALSE(envelope->success);
    }
    EXPECT_EQ(Balance(), before);
}

// The suite's tests run once for each store that AllStores gives; a TEST_P suite without such a
// line would not run at all.
INSTANTIATE_TEST_SUITE_P(Stores, AccessTest, AllStores(), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, AccessLogTest, AllStores(), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, ServedBackendTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
