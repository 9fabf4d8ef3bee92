/*
 * Checks the JSON text that records produce and that the text can be read back. One table fixes
 * the key names and their order for the record types, and further tests fix the text for empty
 * values, floats and broken UTF-8. The round trip at the end fills a record with distinct values,
 * encodes it, decodes it and encodes it again; both texts must be equal. Together they guard the
 * two directions: a field left out of the mapping shows in the key table, and one that is written
 * but not read shows in the round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backend/records/Records.h"

namespace hall {
namespace {

// Gives the top-level keys of a record in the order they are written. Initial values are enough,
// because fields are written even when empty. T appears in no parameter, so callers must name it.
template <class T>
std::vector<std::string> KeysOf() {
    std::vector<std::string> keys;
    // The encoded object needs a name of its own: items() refers to it, and a temporary could be
    // gone before the loop runs.
    const auto encoded = Encode(T{});
    for (const auto& item : encoded.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

using Keys = std::vector<std::string>;

TEST(RecordsEncode, EveryRecordWritesItsKeysInDeclarationOrder) {
    // The comparison is between vectors, so a changed order fails just as a missing key does. Most
    // of the root types share this order.
    const Keys envelope{"success", "message", "isEncrypt", "code", "result", "timestamp"};
    // The same six keys in alphabetical order, which is how MemberListRoot and DelRoot write them.
    // Giving these two the common envelope order would change their text.
    const Keys sortedEnvelope{"code", "isEncrypt", "message", "result", "success", "timestamp"};
    // Shared by the paged results; they differ in the type of their records, which does not show
    // in the keys.
    const Keys page{"records",  "total",   "size",     "current",     "orders", "optimizeCountSql",
                    "hitCount", "countId", "maxLimit", "searchCount", "pages"};
    const Keys imgInfo{"imageId",      "imageUrl", "width",  "height",   "isCanDynamicImage",
                       "isFaceDetect", "type",     "status", "videoUrl", "recordId"};
    const Keys son{"id", "name", "picture", "fatherId", "fatherName"};
    const Keys worship{"itemType", "itemNum"};
    // The record name is kept as text just for the failure message, since the key lists alone
    // would not tell which type is wrong.
    struct Row {
        const char* record;
        Keys actual;
        Keys expected;
    };
    // Nothing finds record types by itself: a new one is covered once it has a row here. Spelling
    // and case count, as in BuildInfo, whose keys start with capitals, against VersionInfo, whose
    // keys do not. Nested records need their own rows because KeysOf looks at the top level and
    // does not descend.
    const std::vector<Row> rows{
        {"BaseArgs", KeysOf<BaseArgs>(), envelope},
        {"VersionInfoRoot", KeysOf<VersionInfoRoot>(), envelope},
        {"TabletListRoot", KeysOf<TabletListRoot>(), envelope},
        {"SonListRoot", KeysOf<SonListRoot>(), envelope},
        {"GetRelationRoot", KeysOf<GetRelationRoot>(), envelope},
        {"SingleListRoot", KeysOf<SingleListRoot>(), envelope},
        {"GiftListRoot", KeysOf<GiftListRoot>(), envelope},
        {"WalletRoot", KeysOf<WalletRoot>(), envelope},
        {"WisheslistRoot", KeysOf<WisheslistRoot>(), envelope},
        {"TabletCreateBackRoot", KeysOf<TabletCreateBackRoot>(), envelope},
        {"MemberListRoot", KeysOf<MemberListRoot>(), sortedEnvelope},
        {"DelRoot", KeysOf<DelRoot>(), sortedEnvelope},
        {"SingleListResult", KeysOf<SingleListResult>(), page},
        {"GroupTabletListResult", KeysOf<GroupTabletListResult>(), page},
        {"WisheslistResult", KeysOf<WisheslistResult>(), page},
        {"CommentResult", KeysOf<CommentResult>(), page},
        {"WorshipMessageResult", KeysOf<WorshipMessageResult>(), page},
        {"BuildInfo",
         KeysOf<BuildInfo>(),
         {"GameVersion", "InternalGameVersion", "CheckVersionUrl", "WindowsAppUrl", "MacOSAppUrl",
          "IOSAppUrl", "AndroidAppUrl"}},
        {"VersionInfo",
         KeysOf<VersionInfo>(),
         {"id", "latestGameVersion", "internalGameVersion", "internalResourceVersion", "updatePrefixUri",
          "versionListLength", "versionListHashCode", "versionListCompressedLength",
          "versionListCompressedHashCode", "createTime", "platform"}},
        {"HallInitResult",
         KeysOf<HallInitResult>(),
         {"ancestralHallId", "stId", "userInfo", "defaultTablet"}},
        {"UserInfo",
         KeysOf<UserInfo>(),
         {"userId", "userIcon", "userName", "userType", "surname", "userBag", "isFirstEnter"}},
        {"DefaultTablet",
         KeysOf<DefaultTablet>(),
         {"id", "amount", "tablets", "worshipList", "items", "isEdit"}},
        {"TabletsItem",
         KeysOf<TabletsItem>(),
         {"deathTime", "images", "tabletItemId", "name", "stId", "birthTime", "biography", "sort",
          "relation"}},
        {"WorshipListItem", KeysOf<WorshipListItem>(), worship},
        {"worshipListItem", KeysOf<worshipListItem>(), worship},
        {"TabletUserInfo",
         KeysOf<TabletUserInfo>(),
         {"name", "sex", "picture", "generationText", "fatherName", "motherName", "mateName", "hjAddress",
          "introduction", "genealogyName"}},
        {"TabletListResultItem",
         KeysOf<TabletListResultItem>(),
         {"tabletItemId", "name", "relation", "relationKey", "birthTime", "deathTime", "biography", "images",
          "sort", "stId", "createTime", "id", "amount", "isDeleted", "isGroup", "ownerId"}},
        {"TimeData", KeysOf<TimeData>(), {"day", "month", "time", "type", "value", "value1", "year"}},
        {"TabletCreateRoot",
         KeysOf<TabletCreateRoot>(),
         {"ancestralHallId", "biography", "birthData", "dieData", "fatherId", "images", "name", "relation",
          "relationKey", "sort", "stId", "createType"}},
        {"TabletSonCreateRoot", KeysOf<TabletSonCreateRoot>(), {"ancestralHallId", "name", "relationKey"}},
        {"TableCreate",
         KeysOf<TableCreate>(),
         {"biography", "birthTime", "deathTime", "imageList", "name", "relation", "relationKey", "stId",
          "tabletItemId"}},
        {"ImageListItem", KeysOf<ImageListItem>(), {"imageId", "imageUrl"}},
        {"ImgInfo", KeysOf<ImgInfo>(), imgInfo},
        {"PictureUseInfo",
         KeysOf<PictureUseInfo>(),
         {"cost", "originalCost", "balance", "description", "buttonText", "isFist"}},
        {"SonItem", KeysOf<SonItem>(), son},
        {"MemberListItem", KeysOf<MemberListItem>(), son},
        {"GetRelationGrid", KeysOf<GetRelationGrid>(), {"relationName", "relationKey"}},
        {"TabletDetatilsResult",
         KeysOf<TabletDetatilsResult>(),
         {"id", "amount", "tablets", "worshipList", "items", "isEdit", "isDeleted", "userInfo"}},
        {"TabletDetatilsTabletsItem",
         KeysOf<TabletDetatilsTabletsItem>(),
         {"tabletItemId", "name", "relation", "relationKey", "birthTime", "deathTime", "birthData", "dieData",
          "biography", "images", "sort", "stId"}},
        {"UISingleGridData",
         KeysOf<UISingleGridData>(),
         {"isDeleted", "deathTime", "images", "amount", "name", "birthTime", "biography", "id", "relation"}},
        {"GroupTabletResult",
         KeysOf<GroupTabletResult>(),
         {"groupTabletId", "tabletItems", "items", "isDeleted", "isDeletedWishes"}},
        {"GroupTabletItems",
         KeysOf<GroupTabletItems>(),
         {"tabletId", "name", "relation", "images", "relationKey", "stId", "sort", "createTime"}},
        {"GroupTabletListRecordsItem",
         KeysOf<GroupTabletListRecordsItem>(),
         {"tabletItems", "amount", "isDeleted", "groupTabletId", "ownerId"}},
        {"GoodsItem", KeysOf<GoodsItem>(), {"id", "name", "timeRemaining", "x", "y", "z"}},
        {"GiftListItemsItem", KeysOf<GiftListItemsItem>(), {"itemId", "itemNum"}},
        {"GiftListResultItem", KeysOf<GiftListResultItem>(), {"type", "items"}},
        {"WalletResult", KeysOf<WalletResult>(), {"balance", "mobile"}},
        {"ExchangeItem", KeysOf<ExchangeItem>(), {"exchangeId", "price", "type", "exchange"}},
        {"TypeListResultItem",
         KeysOf<TypeListResultItem>(),
         {"id", "descUrl", "name", "textContent", "startTime", "endTime", "activityKey", "isPopout",
          "popoutImg"}},
        {"RechargeGrid",
         KeysOf<RechargeGrid>(),
         {"id", "img", "name", "money", "worth", "list", "status", "rechargeMoney"}},
        {"RechargeGoodsItem", KeysOf<RechargeGoodsItem>(), {"itemNum", "name", "img"}},
        {"WisheslistRecordsItem",
         KeysOf<WisheslistRecordsItem>(),
         {"isLike", "isDelete", "wordId", "likeCount", "time", "userIcon", "userName", "word"}},
        {"CommentGrid",
         KeysOf<CommentGrid>(),
         {"createUserId", "isDelete", "commentId", "userIcon", "userName", "content", "createTabletUserId"}},
        {"WorshipMessageRecordsItem",
         KeysOf<WorshipMessageRecordsItem>(),
         {"itemName", "tabletNames", "name", "ownerId", "isMyself", "groupTabletId", "isClick", "userId"}},
        {"GetAPhoto", KeysOf<GetAPhoto>(), {"picPaths"}},
    };
    // An expectation lets the loop go on, so one run reports each record that differs.
    for (const auto& row : rows) {
        EXPECT_EQ(row.actual, row.expected) << row.record;
    }
}

TEST(RecordsEncode, WritesEveryFieldIncludingEmptyNestedRecordsAndArrays) {
    std::vector<TableCreate> body(1);
    body[0].name = "王\"大\"";
    body[0].imageList = {{"i1", "http://p/1.jpg"}};
    EXPECT_EQ(
        ToJson(body),
        R"([{"biography":"","birthTime":"","deathTime":"","imageList":[{"imageId":"i1","imageUrl":"http://p/1.jpg"}],)"
        R"("name":"王\"大\"","relation":"","relationKey":"","stId":"","tabletItemId":""}])");

    // Two of the three fields are left untouched and still appear as empty strings.
    TabletSonCreateRoot son;
    son.ancestralHallId = "h";
    EXPECT_EQ(ToJson(son), R"({"ancestralHallId":"h","name":"","relationKey":""})");

    EXPECT_EQ(
        ToJson(HallInitResult{}),
        R"({"ancestralHallId":"","stId":"","userInfo":{"userId":"","userIcon":"","userName":"","userType":0,)"
        R"("surname":"","userBag":0,"isFirstEnter":false},"defaultTablet":{"id":"","amount":0,"tablets":[],)"
        R"("worshipList":[],"items":[],"isEdit":""}})");
}

TEST(RecordsEncode, FloatsGoOutInTheirShortestFormAndReadBackExactly) {
    GoodsItem goods;
    goods.id = 20001;
    // As a double, 1.1F is about 1.10000002384. Writing that would be correct but long, so the
    // text must come from the float's own shortest form, 1.1.
    goods.x = 1.1F;
    goods.y = -0.3F;
    goods.z = 123456.78F;
    const auto text = ToJson(goods);
    EXPECT_EQ(text, R"({"id":20001,"name":"","timeRemaining":0,"x":1.1,"y":-0.3,"z":123456.78})");
    const auto back = DealJson<GoodsItem>(text);
    ASSERT_TRUE(back.has_value());
    // Exact equality is intended: the shortest form must lead back to the same float, without a
    // tolerance.
    EXPECT_EQ(back->x, goods.x);
    EXPECT_EQ(back->y, goods.y);
    EXPECT_EQ(back->z, goods.z);
}

// The largest floats go out as their shortest decimal form, which lies just above FLT_MAX as a
// double; reading must still round it to the float it came from.
TEST(RecordsEncode, ExtremeFloatsReadBackExactly) {
    // Both ends of the range: the largest float with either sign, the smallest normal one, the
    // smallest subnormal one, and the neighbour just below the largest. The neighbour must not be
    // rounded up to the maximum when it is read.
    const float cases[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                           std::nextafter(std::numeric_limits<float>::max(), 0.0F)};
    for (float value : cases) {
        GoodsItem goods;
        goods.x = value;
        const auto back = DealJson<GoodsItem>(ToJson(goods));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(back->x, value);
    }
}

TEST(RecordsEncode, TextThatIsNotUtf8IsReplacedInsteadOfThrowing) {
    GetAPhoto photo;
    // The byte FF cannot occur in UTF-8. The dot after it also ends the hex escape, which would
    // otherwise take in following hex digits.
    photo.picPaths = {"/sdcard/\xff.jpg"};
    const auto text = ToJson(photo);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. One bad byte becomes one
    // such character and the rest of the path stays.
    EXPECT_EQ(text, "{\"picPaths\":[\"/sdcard/\xEF\xBF\xBD.jpg\"]}");
    // The decoder refuses invalid UTF-8, so this shows that the replaced text is valid again.
    EXPECT_TRUE(DealJson<GetAPhoto>(text).has_value());
}

// Gives every field of a record a value unlike its initial one and unlike the other fields', so
// that a field that encodes but does not decode (or lands in another field) shows in the round trip.
class Filler {
public:
    // Picks the branch by type at compile time and calls itself for elements and fields.
    // Containers and records use up a number too: for GetAPhoto the record takes 1 and the vector
    // picPaths 2, so its elements become "v3 名" and "v4 名".
    template <class T>
    void Fill(T& value) {
        ++m_next;
        if constexpr (std::is_same_v<T, std::string>) {
            value = "v" + std::to_string(m_next) + " 名";
        } else if constexpr (std::is_same_v<T, bool>) {
            // A boolean cannot carry the number, so it just gets the value unlike false.
            value = true;
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
            // Negative values test the sign as well. The product is computed in int32_t even for a
            // 64-bit field, so the counter must not go beyond 2147483.
            value = -m_next * 1000;
        } else if constexpr (std::is_same_v<T, float>) {
            // The added 0.1 gives a fraction that binary floats cannot hold exactly, so the
            // shortest-form output is tested too.
            value = static_cast<float>(m_next) + 0.1F;
        } else if constexpr (records_detail::IsVector<T>::value) {
            // Two elements, so that lost or swapped elements show. The resize comes first, because
            // the elements must exist before they are filled.
            value.resize(2);
            Fill(value[0]);
            Fill(value[1]);
        } else {
            // Whatever reaches this branch must be a record with a static Fields() tuple of member
            // pointers; another type does not compile. The comma fold runs from left to right, so
            // numbers follow the order of that tuple.
            std::apply([&](const auto&... field) { (Fill(value.*field.member), ...); }, T::Fields());
        }
    }

private:
    // Lives in the object and not in Fill, so that counting goes on across the nested calls.
    int32_t m_next = 0;
};

// Empty on purpose: it exists to give the typed tests below one instance for each type in the
// list.
template <class T>
class RecordRoundTrip : public ::testing::Test {};

using AllRecords = ::testing::Types<
    BaseArgs, BuildInfo, VersionInfoRoot, BaseTArgs<HallInitResult>, BaseTArgs<TabletUserInfo>,
    TabletListRoot, TabletCreateRoot, TabletSonCreateRoot, std::vector<TableCreate>,
    BaseTArgs<PictureUseInfo>, SonListRoot, MemberListRoot, GetRelationRoot, BaseTArgs<TabletDetatilsResult>,
    SingleListRoot, DelRoot, BaseTArgs<GroupTabletResult>, BaseTArgs<GroupTabletListResult>, GiftListRoot,
    WalletRoot, BaseTArgs<std::vector<ExchangeItem>>, BaseTArgs<std::vector<TypeListResultItem>>,
    BaseTArgs<std::vector<RechargeGrid>>, WisheslistRoot, BaseTArgs<WisheslistRecordsItem>,
    BaseTArgs<CommentResult>, BaseTArgs<WorshipMessageResult>, BaseTArgs<ImgInfo>, GetAPhoto>;
// Nested records are covered through the roots that contain them, as Filler puts two elements into
// each vector. A new root type has to be added to the list to be tested.
TYPED_TEST_SUITE(RecordRoundTrip, AllRecords);

TYPED_TEST(RecordRoundTrip, DecodingTheEncodingGivesTheSameRecord) {
    TypeParam original{};
    // A fresh Filler starts again at 1, so a type's text does not depend on which types ran before
    // it.
    Filler{}.Fill(original);
    const auto text = ToJson(original);
    const auto back = DealJson<TypeParam>(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Comparing the texts needs no equality operator on the records. A field that was not read
    // back returns to its initial value and changes the second text.
    EXPECT_EQ(ToJson(*back), text);
    // Guards the test itself: if Filler left the record at its initial values, the comparison
    // above would pass even with a decoder that reads nothing.
    EXPECT_NE(ToJson(TypeParam{}), text);
}

}  // namespace
}  // namespace hall
