/*
 * Checks how JSON text becomes records and when it is refused. Decoding yields an optional: either
 * the whole text fits the record type or there is no value, with no partly filled record in
 * between. Missing keys and null fields leave initial values, and unknown keys are skipped, while
 * wrong types, numbers out of range and malformed text make the decode fail. Most refusals sit in
 * one parameterised table that is run through two decoding functions, which must agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/records/Records.h"

namespace hall {
namespace {

TEST(RecordsDecode, AbsentOrNullNestedRecordIsPresentWithInitialValues) {
    // The first text leaves userInfo out and the second sets it to null; defaultTablet is missing
    // from both. Callers can therefore read nested fields without a presence check.
    for (const char* text :
         {R"({"success":true,"result":{"ancestralHallId":"h1","stId":"s1"}})",
          R"({"success":true,"result":{"ancestralHallId":"h1","stId":"s1","userInfo":null}})"}) {
        SCOPED_TRACE(text);
        const auto root = DealJson<BaseTArgs<HallInitResult>>(text);
        ASSERT_TRUE(root.has_value());
        EXPECT_EQ(root->result.ancestralHallId, "h1");
        EXPECT_EQ(root->result.userInfo.userType, 0);
        EXPECT_EQ(root->result.userInfo.userId, "");
        EXPECT_TRUE(root->result.defaultTablet.tablets.empty());
    }
}

TEST(RecordsDecode, PageWithoutRecordsIsEmptyAndKeepsItsCounters) {
    const auto root =
        DealJson<WisheslistRoot>(R"({"success":true,"result":{"total":7,"current":2,"pages":3}})");
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->result.records.empty());
    EXPECT_EQ(root->result.total, 7);
    EXPECT_EQ(root->result.current, 2);
    EXPECT_EQ(root->result.pages, 3);
}

TEST(RecordsDecode, UnknownKeysAreIgnoredAndOrderDoesNotMatter) {
    // The result comes before success, and an unknown key sits at the top as well as inside the
    // nested record, so skipping has to work on both levels.
    const auto root = DealJson<WalletRoot>(
        R"({"extra":{"deep":[1,2]},"result":{"mobile":"138","balance":42,"more":null},"success":true,"code":0})");
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->success);
    EXPECT_EQ(root->result.balance, 42);
    EXPECT_EQ(root->result.mobile, "138");
}

TEST(RecordsDecode, LargeTimestampIsAccepted) {
    // This value is far above the int32_t limit of 2147483647, so the field needs 64 bits.
    const auto root = DealJson<BaseArgs>(R"({"success":false,"message":"m","timestamp":1712345678901})");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->timestamp, 1712345678901);
    EXPECT_EQ(root->message, "m");
}

TEST(RecordsDecode, TopLevelArrayAndTextResults) {
    // A vector can be the root type itself, without an envelope around it.
    const auto list = DealJson<std::vector<TableCreate>>(R"([{"name":"a"},{"name":"b"}])");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].name, "b");

    const auto text = DealJson<BaseArgs>(R"({"success":true,"result":"新的编号"})");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->result, "新的编号");
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; decodes tells whether a value is expected.
struct DecodeCase {
    const char* name;
    const char* text;
    bool decodes;
};

class GroupTabletDecode : public ::testing::TestWithParam<DecodeCase> {};

// One envelope type that holds every kind of field: text, boolean, integer, float, arrays and
// nested records several levels deep.
TEST_P(GroupTabletDecode, WholeTextDecodesOrNothingDoes) {
    const auto& param = GetParam();
    const auto root = DealJson<BaseTArgs<GroupTabletResult>>(param.text);
    EXPECT_EQ(root.has_value(), param.decodes) << param.text;
    const auto byReference = DealJsonByReference<BaseTArgs<GroupTabletResult>>(param.text);
    // An assertion and not an expectation, since the comparison below dereferences this result.
    // The two records are compared through their encoded text, which covers the encoded fields at
    // once.
    ASSERT_EQ(byReference.has_value(), param.decodes) << param.text;
    if (root) {
        EXPECT_EQ(ToJson(*root), ToJson(*byReference));
    }
}

// Limits are tested on both sides: 2147483647 fits code and 2147483648 does not. Floats are judged
// after rounding: 3.4028235e38 lies slightly above the largest float but rounds to it, while
// 3.4028236e38 is past the halfway point and would become infinity. Null is fine for a field but
// not for an array element. An oversized integer matters where an integer field must hold it, not
// under an unknown key or in a float field. With a repeated key the last value decides, even if an
// earlier one had the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupTabletDecode,
    ::testing::Values(
        DecodeCase{"Minimal", R"({})", true}, DecodeCase{"EmptyText", "", false},
        DecodeCase{"WhitespaceOnly", "  ", false}, DecodeCase{"NotJson", "<html>", false},
        DecodeCase{"Truncated", R"({"success":true,"result":{)", false},
        DecodeCase{"TopLevelNull", "null", false}, DecodeCase{"TopLevelArray", "[]", false},
        DecodeCase{"BoolAsText", R"({"success":"true"})", false},
        DecodeCase{"BoolAsNumber", R"({"success":1})", false},
        DecodeCase{"TextAsNumber", R"({"message":5})", false},
        DecodeCase{"IntMax", R"({"code":2147483647})", true},
        DecodeCase{"IntMin", R"({"code":-2147483648})", true},
        DecodeCase{"IntAboveRange", R"({"code":2147483648})", false},
        DecodeCase{"IntBelowRange", R"({"code":-2147483649})", false},
        DecodeCase{"IntHuge", R"({"code":184467440737095516150})", false},
        DecodeCase{"IntWithFraction", R"({"code":1.5})", false},
        DecodeCase{"IntAsText", R"({"code":"111"})", false},
        DecodeCase{"FloatFromInteger", R"({"result":{"items":[{"x":3}]}})", true},
        DecodeCase{"FloatNegative", R"({"result":{"items":[{"x":-0.25,"y":1e-3,"z":3.4e38}]}})", true},
        DecodeCase{"FloatAboveRange", R"({"result":{"items":[{"x":1e39}]}})", false},
        DecodeCase{"FloatRoundingToTheLargest", R"({"result":{"items":[{"x":3.4028235e38}]}})", true},
        DecodeCase{"FloatRoundingToInfinity", R"({"result":{"items":[{"x":-3.4028236e38}]}})", false},
        DecodeCase{"FloatAsText", R"({"result":{"items":[{"x":"1.5"}]}})", false},
        DecodeCase{"ArrayAsObject", R"({"result":{"items":{}}})", false},
        DecodeCase{"RecordAsArray", R"({"result":[]})", false},
        DecodeCase{"NullElementInArray", R"({"result":{"items":[null]}})", false},
        DecodeCase{"DeepWrongType", R"({"result":{"tabletItems":[{"images":[{"width":"3"}]}]}})", false},
        DecodeCase{"DeepOutOfRange", R"({"result":{"tabletItems":[{"sort":4294967296}]}})", false},
        DecodeCase{"NullFieldsKeepDefaults", R"({"success":null,"message":null,"result":{"items":null}})",
                   true},
        DecodeCase{"InvalidUtf8", "{\"message\":\"\xff\xfe\"}", false},
        DecodeCase{"LoneSurrogate", R"({"message":"\ud800"})", false},
        DecodeCase{"UnescapedControl", "{\"message\":\"\x01\"}", false},
        DecodeCase{"TrailingText", R"({"code":1} x)", false},
        DecodeCase{"TrailingComma", R"({"result":{"items":[{"x":1},]}})", false},
        DecodeCase{"ByteOrderMark", "\xef\xbb\xbf{\"code\":1}", true},
        DecodeCase{"HugeIntegerUnderUnknownKey", R"({"other":184467440737095516150,"code":1})", true},
        DecodeCase{"HugeIntegerAsFloat", R"({"result":{"items":[{"x":100000000000000000000}]}})", true},
        DecodeCase{"NegativeBeyond64Bits", R"({"timestamp":-9223372036854775809})", false},
        DecodeCase{"DuplicateKeyFirstWrongType", R"({"code":"x","code":5})", true},
        DecodeCase{"DuplicateKeyLastWrongType", R"({"code":5,"code":"x"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordsDecode, KeyGivenTwiceKeepsItsLastValue) {
    // The text "x" would be refused for code on its own, but 7 comes later and replaces it before
    // types matter.
    const auto root = DealJson<WalletRoot>(R"({"result":{"balance":1,"balance":42},"code":"x","code":7})");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->result.balance, 42);
    EXPECT_EQ(root->code, 7);
}

TEST(RecordsDecode, FailedDecodeInsideArrayReturnsNothingEvenAfterGoodElements) {
    // The first gift is valid and the second has a boolean as itemNum. The good element must not
    // come back as a shortened list.
    const auto root = DealJson<GiftListRoot>(
        R"({"success":true,"result":[{"type":1,"items":[{"itemId":1,"itemNum":2}]},{"type":2,"items":[{"itemNum":true}]}]})");
    EXPECT_FALSE(root.has_value());
}

}  // namespace
}  // namespace hall
