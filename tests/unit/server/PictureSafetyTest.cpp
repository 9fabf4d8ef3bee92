// Pictures are served without a token: their URLs must not be guessable, a family attaches only its
// own, and no picture request may cost more memory or work than the limits allow.
#include <algorithm>
#include <thread>

#include "ServerHarness.h"
#include "server/db/Database.h"
#include "server/db/Schema.h"
#include "server/pictures/DecodeGate.h"
#include "server/pictures/ImageCodec.h"

namespace hall::server::test {
namespace {

using std::chrono::milliseconds;

// "<base>/pictures/<32 hex digits>?v=1"
bool HasPublicId(const std::string& url) {
    std::size_t at = url.find("/pictures/");
    // 10 characters for "/pictures/", 32 for the id and 4 for "?v=1". The length is compared
    // before substr(), so at + 42 is within the text when it is used.
    if (at == std::string::npos || url.size() != at + 10 + 32 + 4 || url.substr(at + 42) != "?v=1") {
        return false;
    }
    return std::all_of(url.begin() + static_cast<long>(at) + 10, url.begin() + static_cast<long>(at) + 42,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

class PictureSafetyTest : public ServerTest {
protected:
    // A cap of 0 leaves the default limits alone. A test that wants another sets m_MaxPixels and
    // restarts the server.
    void Configure(ServerOptions& options) override {
        if (m_MaxPixels) {
            options.limits.pictureMaxPixels = m_MaxPixels;
            // Twice the cap, so that a single picture of the largest allowed area fits the budget.
            options.limits.decodeBudgetPixels = 2 * m_MaxPixels;
        }
    }

    std::string PathOf(const std::string& url) { return url.substr(BaseUrl().size()); }
    int Status(const std::string& path) {
        auto result = Get(path, "");
        // No answer gives -1, which matches no HTTP status.
        return result ? result->status : -1;
    }
    std::int64_t Scalar(const std::string& sql) { return OpenDb()->Prepare(sql).ScalarInt().value_or(-1); }
    std::string Create(const std::string& token, const std::string& picture) {
        TabletCreateRoot create;
        create.ancestralHallId = "1";
        create.name = "陈新";
        create.relation = "儿子";
        create.relationKey = "son";
        create.images = {picture};
        auto answer = Decode<std::string>(Post("/game/memorial/tablet/create/v6", token, ToJson(create)));
        // Gives the new tablet's id or the refusal with its message, so a test can check either
        // outcome by comparing one string.
        return answer.success ? answer.result : "refused: " + answer.message;
    }

    std::int64_t m_MaxPixels = 0;
};

TEST_P(PictureSafetyTest, UrlsCarryARandomIdAndNotTheNumber) {
    std::string first = Upload(MakePng(30, 30, false));
    std::string second = Upload(MakePng(30, 30, false));
    EXPECT_TRUE(HasPublicId(first)) << first;
    EXPECT_TRUE(HasPublicId(second)) << second;
    EXPECT_NE(first, second);
    EXPECT_EQ(Status(PathOf(second)), 200);
    // The highest row number belongs to the second upload. Neither it nor the number before it may
    // open a picture.
    std::int64_t number = Scalar("SELECT MAX(id) FROM picture");
    EXPECT_EQ(Status("/pictures/" + std::to_string(number) + "?v=1"), 404);
    EXPECT_EQ(Status("/pictures/" + std::to_string(number - 1) + "?v=1"), 404);
}

TEST_P(PictureSafetyTest, NumericUrlsStayForPicturesThatStoredRecordsHeld) {
    m_Client.reset();
    m_Server.reset();
    std::int64_t held = 0;
    std::int64_t loose = 0;
    {
        // The database as it was before pictures had public ids, with one upload no record took.
        auto db = OpenDb();
        // The index goes first, because SQLite will not drop a column that an index still uses.
        db->ExecScript(
            "DROP INDEX picture_public_id; ALTER TABLE picture DROP COLUMN public_id;"
            "ALTER TABLE picture DROP COLUMN numeric_url;");
        // Version 0 makes the next start treat the database as an old one and bring back the
        // columns just dropped.
        WriteSchemaVersion(*db, 0);
        // Copies an existing picture into a new row that no tablet refers to.
        loose = db->PrepareInsert(
                      "INSERT INTO picture (owner_user_id, mime, width, height, data, created_at) "
                      "SELECT 1, mime, width, height, data, 0 FROM picture ORDER BY id LIMIT 1")
                    .RunInsert();
        held = db->Prepare("SELECT picture_id FROM tablet_image ORDER BY id LIMIT 1").ScalarInt().value_or(0);
    }
    Restart();
    EXPECT_EQ(Status("/pictures/" + std::to_string(held) + "?v=1"), 200);
    EXPECT_EQ(Status("/pictures/" + std::to_string(loose) + "?v=1"), 404);
    auto tablets = Ok<std::vector<TabletListResultItem>>(
        Post("/game/v2/memorial/tablet/list?ancestralHallId=1&name=&size=10&isShare=False&stId=1"));
    ASSERT_FALSE(tablets.empty());
    ASSERT_FALSE(tablets[0].images.empty());
    // The record whose picture is still reachable by number is itself shown with the new kind of
    // URL.
    const std::string shown = tablets[0].images[0].imageUrl;
    EXPECT_TRUE(HasPublicId(shown)) << shown;
    EXPECT_EQ(Status(PathOf(shown)), 200);
}

TEST_P(PictureSafetyTest, AFamilyAttachesOnlyItsOwnPictures) {
    std::string foreign = Upload(MakePng(40, 40, false), kStrangerToken);
    std::int64_t foreignId = Scalar("SELECT MAX(id) FROM picture");
    EXPECT_EQ(Create(kMainToken, foreign), "refused: 图片不存在");
    // The bare number must be refused just as the URL is, with the same message.
    EXPECT_EQ(Create(kMainToken, std::to_string(foreignId)), "refused: 图片不存在");
    TableCreate edit;
    edit.tabletItemId = "8";
    // Editing is another way to attach a picture, so it has to make the same check as creating.
    edit.imageList.push_back({"", foreign});
    EXPECT_FALSE(Decode<std::string>(Post("/game/memorial/tablet/edit", kMainToken, "[" + ToJson(edit) + "]"))
                     .success);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM tablet_image WHERE picture_id = " + std::to_string(foreignId)), 0);
    // Within the family any member may use what another uploaded.
    std::string own = Upload(MakePng(40, 40, false), kMainToken);
    // Looks for "refused" at the very start only; not finding it there means that a tablet id came
    // back.
    EXPECT_EQ(Create(kMemberToken, own).rfind("refused", 0), std::string::npos);
}

TEST_P(PictureSafetyTest, TheDecodedAreaIsCappedAtUploadAndWhenServing) {
    std::string wide = Upload(MakePng(300, 200, false));
    // The cap becomes 40,000 pixels, below the 60,000 of the picture stored just before. The 200 x
    // 200 upload then lies exactly on the cap and must still be accepted.
    m_MaxPixels = 200 * 200;
    Restart();
    EXPECT_FALSE(
        Decode<std::string>(Post("/dev/upload", kMainToken, MakePng(300, 200, false), "image/png")).success);
    EXPECT_TRUE(
        Decode<std::string>(Post("/dev/upload", kMainToken, MakePng(200, 200, false), "image/png")).success);
    // Stored before the cap: served as it is, but never decoded to be resized.
    EXPECT_EQ(Status(PathOf(wide)), 200);
    EXPECT_EQ(Status(PathOf(wide) + "&x-oss-process=image/resize,m_lfit,h_50,w_50"), 415);
}

TEST_P(PictureSafetyTest, TheSameResizeIsDecodedOnlyOnce) {
    std::string url = Upload(MakePng(300, 200, false));
    const std::string small = PathOf(url) + "&x-oss-process=image/resize,m_lfit,h_50,w_50";
    auto first = Get(small, "");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    {
        // Spoil the stored bytes: only a decode would notice.
        OpenDb()
            ->Prepare("UPDATE picture SET data = ? WHERE id = (SELECT MAX(id) FROM picture)")
            .BindBlob(1, std::string_view("\x89PNG\r\n\x1a\n", 8))
            .Run();
    }
    auto again = Get(small, "");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    // The stored data is now just a PNG signature, so the same bytes can only come from the result
    // kept after the first request.
    EXPECT_EQ(again->body, first->body);
    // A size not asked for before has to be decoded, and this failure proves that the stored bytes
    // really were spoilt.
    EXPECT_EQ(Status(PathOf(url) + "&x-oss-process=image/resize,m_lfit,h_60,w_60"), 415);
}

TEST(DecodeGate, HoldsConcurrentDecodesWithinItsBudget) {
    DecodeGate gate(100);
    auto first = gate.Enter(60, milliseconds(0));
    ASSERT_TRUE(first);
    // 60 + 60 is over the budget of 100, so this gives up after 20 ms while the first pass is
    // held.
    EXPECT_FALSE(gate.Enter(60, milliseconds(20)));
    // 60 + 40 fills the budget exactly. The pass is a temporary and is given back at the end of
    // the statement, so only the first 60 stay taken.
    EXPECT_TRUE(gate.Enter(40, milliseconds(0)));
    // The release has to come from another thread, because this one is blocked in Enter() until
    // there is room.
    std::thread release([&] {
        std::this_thread::sleep_for(milliseconds(30));
        first.reset();
    });
    EXPECT_TRUE(gate.Enter(60, milliseconds(5000))) << "room that comes free is given to a waiting decode";
    // The thread uses first by reference, so it must end before the locals go away.
    release.join();
}

INSTANTIATE_TEST_SUITE_P(Stores, PictureSafetyTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
