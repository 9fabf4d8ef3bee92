// Bad input of every kind, on every sort of endpoint: each answer is an envelope with a clear
// message, and nothing in the database changes.
#include "ServerHarness.h"
#include "server/db/Database.h"
#include "server/http/RequestError.h"

namespace hall::server::test {
namespace {

class BadInputTest : public ServerTest {
protected:
    // What any accepted write would change.
    std::string Snapshot() {
        auto db = OpenDb();
        std::string out;
        // Tablets, wishes, users and gifts are read row by row, the other tables only counted.
        // Deleting sets a flag and keeps the row, so COUNT alone would miss it and SUM(deleted) is
        // added: three photos with one deleted read 3,1. COALESCE turns the NULL that SUM gives
        // for an empty table into 0, since NULL joined with text is NULL. ORDER BY keeps two
        // snapshots of the same data equal. A new table that requests can write to needs a query
        // here.
        for (const char* sql : {
                 "SELECT id || name || relation || biography || sort || deleted FROM tablet ORDER BY id",
                 "SELECT COUNT(*) || ',' || COALESCE(SUM(deleted), 0) FROM tablet_image",
                 "SELECT COUNT(*) || ',' || COALESCE(SUM(deleted), 0) FROM group_tablet",
                 "SELECT COUNT(*) FROM group_tablet_member",
                 "SELECT word || deleted FROM wish ORDER BY id",
                 "SELECT COUNT(*) || ',' || COALESCE(SUM(deleted), 0) FROM wish_comment",
                 "SELECT COUNT(*) FROM wish_like",
                 "SELECT COUNT(*) FROM purchase",
                 "SELECT COUNT(*) FROM offering",
                 "SELECT COUNT(*) FROM payment",
                 "SELECT COUNT(*) FROM picture",
                 "SELECT COUNT(*) FROM tree_member",
                 "SELECT COUNT(*) FROM worth_claim",
                 "SELECT balance || ',' || recharge_total || ',' || dynamic_used FROM app_user ORDER BY id",
                 "SELECT item_num FROM user_gift ORDER BY user_id, item_id",
             }) {
            auto select = db->Prepare(sql);
            while (select.Step()) {
                // Only the first column is read, so each query has to fold its values into one.
                // The bar ends a row: rows 1 and 23 give 1|23|, rows 12 and 3 give 12|3|.
                out += select.Text(0) + "|";
            }
            out += "\n";
        }
        return out;
    }
};

// One request that must be refused. body and token come last because their defaults let a row
// leave them out. With the main user's token as default, a refusal is about the input or the
// record, not about the login.
struct BadCase {
    const char* what;
    const char* method;
    std::string path;
    std::string body = {};
    std::string token = kMainToken;
};

// Deep(3) is [[[]]]. The brackets balance, so the text is well-formed JSON and only its depth or
// type can be refused.
std::string Deep(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Both arguments are pasted in unescaped. This lets a case put raw bytes into the name or a string
// where the image list belongs, but a quote or backslash in the name would break the JSON itself.
std::string CreateBody(const std::string& name, const std::string& images = "[]") {
    return R"({"ancestralHallId":"1","name":")" + name +
           R"(","relation":"父亲","relationKey":"father","images":)" + images + "}";
}

TEST_P(BadInputTest, EveryRefusalIsAnEnvelopeWithAMessageAndChangesNothing) {
    const std::string create = "/game/memorial/tablet/create/v6";
    const std::string edit = "/game/memorial/tablet/edit";
    const std::string buy = "/game/group/tablet/buy?type=BUY&days=1&itemId=2001&groupTabletId=1&byCount=";
    std::string manyImages = "[";
    // The comma goes before every id but the first, giving 21 ids; the number has to stay above
    // what the server takes for one tablet.
    for (int i = 0; i < 21; ++i) {
        manyImages += std::string(i ? "," : "") + "\"1\"";
    }
    manyImages += "]";
    // In the UTF-8 rows, FF can never occur, C0 AF is a two-byte spelling of the slash, which must
    // be the single byte 2F, and ED A0 80 would be the surrogate D800. The foreign rows mostly use
    // ids of the other family, such as hall 2 or tablet 900; a new endpoint that takes such an id
    // belongs there too.
    const BadCase cases[] = {
        // Wrong types and out-of-range numbers.
        {"number for a name", "POST", create, R"({"ancestralHallId":"1","name":5})"},
        {"images not a list", "POST", create, CreateBody("陈一", "\"1\"")},
        {"edit not a list", "POST", edit, R"({"tabletItemId":"8"})"},
        {"fraction count", "POST", buy + "1.5"},
        {"negative count", "POST", buy + "-3"},
        {"count beyond 64 bits", "POST", buy + "99999999999999999999"},
        {"page size as exponent", "GET",
         "/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=1&pageSize=1e3"},
        {"empty wish", "GET", "/game/group/tablet/wishes/add?groupTabletId=1&word="},
        {"unknown relation", "POST", create,
         R"({"ancestralHallId":"1","name":"陈一","relation":"x","relationKey":"x"})"},
        // Huge and deep bodies.
        {"huge name", "POST", create, CreateBody(std::string(100000, 'a'))},
        {"deep create body", "POST", create, Deep(50000)},
        {"deep edit body", "POST", edit, Deep(50000)},
        {"deep member body", "POST", "/game/memorial/tablet/add/member", Deep(50000)},
        {"too many photos", "POST", create, CreateBody("陈一", manyImages)},
        {"wish too long", "GET",
         "/game/group/tablet/wishes/add?groupTabletId=1&word=" + std::string(501, 'a')},
        // Invalid UTF-8.
        {"broken wish text", "GET", "/game/group/tablet/wishes/add?groupTabletId=1&word=%FF%FE"},
        {"overlong comment", "POST", "/game/group/tablet/wishes/comment/add?wordId=1&content=%C0%AF"},
        {"lone surrogate", "GET", "/game/group/tablet/wishes/add?groupTabletId=1&word=%ED%A0%80"},
        {"broken name in body", "POST", create, CreateBody("\xff\xfe")},
        {"broken search", "POST",
         "/game/v2/memorial/tablet/single/list?ancestralHallId=1&pageIndex=1&name=%FF"},
        // Another family's records, on every endpoint that names one.
        {"foreign hall init", "GET", "/game/v2/ancestral/hall/init?groupId=2&stId=1"},
        {"foreign tablet list", "POST", "/game/v2/memorial/tablet/list?ancestralHallId=2&name=&size=10"},
        {"foreign single list", "POST", "/game/v2/memorial/tablet/single/list?ancestralHallId=2&pageIndex=1"},
        {"foreign details", "POST", "/game/memorial/tablet/details?memorialTabletId=900"},
        {"foreign tablet delete", "PUT", "/game/memorial/tablet/delete/tablet?memorialTabletId=900"},
        {"foreign tablet create", "POST", create,
         R"({"ancestralHallId":"2","name":"陈一","relation":"父亲","relationKey":"father"})"},
        {"foreign tablet edit", "POST", edit, R"([{"tabletItemId":"900","name":"改名"}])"},
        {"foreign group add", "POST", "/game/group/tablet/add?ancestralHallId=2&stId=1&tabletIds=900,"},
        {"foreign tablet in group", "POST",
         "/game/group/tablet/add?ancestralHallId=1&stId=1&tabletIds=1,900,"},
        {"foreign group tablet", "GET", "/game/group/tablet/getById?groupTabletId=900&stId=1"},
        {"foreign group list", "GET",
         "/game/group/tablet/list?ancestralHallId=2&type=1&pageIndex=1&pageSize=5"},
        {"foreign group delete", "PUT", "/game/group/tablet/delete?groupTabletId=900"},
        {"foreign purchase", "POST",
         "/game/group/tablet/buy?byCount=1&type=BUY&days=1&itemId=2001&groupTabletId=900"},
        {"foreign push", "POST", "/game/group/tablet/push/worship/message?groupTabletId=900"},
        {"foreign feed", "GET",
         "/game/group/tablet/worship/message?ancestralHallId=2&pageIndex=1&pageSize=10"},
        {"foreign wishes", "GET", "/game/group/tablet/wishes/list?groupTabletId=900&pageIndex=1&pageSize=5"},
        {"foreign wish add", "GET", "/game/group/tablet/wishes/add?groupTabletId=900&word=hi"},
        {"foreign wish", "GET", "/game/group/tablet/wishes/details?wordId=900"},
        {"foreign wish delete", "PUT", "/game/group/tablet/wishes/delete?wordId=900"},
        {"foreign wish like", "PUT", "/game/group/tablet/wishes/like?wordId=900"},
        {"foreign comments", "GET",
         "/game/group/tablet/wishes/comment/list?wordId=900&pageIndex=1&pageSize=5"},
        {"foreign comment add", "POST", "/game/group/tablet/wishes/comment/add?wordId=900&content=hi"},
        {"foreign members", "GET",
         "/game/memorial/tablet/find/member/list?ancestralHallId=2&relationKey=son"},
        {"foreign member add", "POST", "/game/memorial/tablet/add/member",
         R"({"ancestralHallId":"2","name":"林一","relationKey":"son"})"},
        {"foreign tree card", "GET", "/game/group/tablet/tree/info?userId=9"},
        {"foreign image delete", "PUT", "/game/memorial/tablet/delete/image?imageId=999999"},
        {"foreign face check", "POST", "/game/dynamic/picture/face/detect?imageId=999999"},
    };
    const std::string before = Snapshot();
    for (const BadCase& c : cases) {
        // A method other than GET or PUT is posted, and only a POST carries the body. The names
        // are wrapped in std::string because == on two char pointers compares addresses.
        httplib::Result result = std::string(c.method) == "GET"   ? Get(c.path, c.token)
                                 : std::string(c.method) == "PUT" ? Put(c.path, c.token)
                                                                  : Post(c.path, c.token, c.body);
        // No answer at all ends the test: the server may be gone, and the cases after it would
        // tell nothing.
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 200) << c.what;
        auto envelope = DealJson<BaseTArgs<std::string>>(result->body);
        // An answer that is not an envelope is reported and skipped, so the other cases still run;
        // the text is cut to 200 bytes.
        if (!envelope) {
            ADD_FAILURE() << c.what << ": " << result->body.substr(0, 200);
            continue;
        }
        EXPECT_FALSE(envelope->success) << c.what;
        EXPECT_FALSE(envelope->message.empty()) << c.what;
        // The fault must be recognised as bad input; one that only surfaces as an internal error
        // does not pass.
        EXPECT_NE(envelope->code, kCodeInternal) << c.what << ": " << envelope->message;
        // Compared as a bool so that a failure does not print two whole snapshots. before is not
        // renewed, so after one lasting change the later cases fail too, and the first one named
        // is the cause.
        EXPECT_TRUE(Snapshot() == before) << c.what << " changed the database";
    }
}

TEST_P(BadInputTest, ResourceNamesCannotLeaveTheirFolder) {
    // The separators are percent-encoded: %2F is a slash, %2e a dot and %5C a backslash. The first
    // name decodes to ../../../etc/passwd, which would climb three folders up if it were joined to
    // the resource folder as it stands.
    for (const char* path :
         {"/game/resources/..%2F..%2F..%2Fetc%2Fpasswd", "/game/resources/Android/%2e%2e/%2e%2e/hall.db",
          "/game/resources/%2Fetc%2Fpasswd", "/game/resources/Android/..%5C..%5Chall.db"}) {
        auto result = Get(path, "");
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find("root:"), std::string::npos) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, BadInputTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
