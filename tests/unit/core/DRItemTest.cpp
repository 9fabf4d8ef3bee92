#include <gtest/gtest.h>

#include <string>

#include "core/DRItem.h"
#include "core/DRUIForm.h"
#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"

namespace hall {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) {
        bytes.push_back(static_cast<char>(v));
    }
    return bytes;
}

TEST(DRItem, TextRowIgnoresTheCommentColumnAndTrimsQuotes) {
    DRItem row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow(
        "note\t4006\t\"白菊\"\t\"鲜花\"\tBaiJu\t8\t\"菊花清雅，寄托哀思\"\t1\t5\t1\t1\t86400\t1", error))
        << error;
    EXPECT_EQ(row.Id, 4006);
    EXPECT_EQ(row.DesignName, "白菊");
    EXPECT_EQ(row.DesignType, "鲜花");
    EXPECT_EQ(row.AssetName, "BaiJu");
    EXPECT_EQ(row.Type, 8);
    EXPECT_EQ(row.Desc, "菊花清雅，寄托哀思");
    EXPECT_EQ(row.CanBuy, 1);
    EXPECT_EQ(row.BuyPrice, 5);
    EXPECT_EQ(row.CanStack, 1);
    EXPECT_EQ(row.TimeLimit, 1);
    EXPECT_EQ(row.Cont, 86400);
    EXPECT_EQ(row.Open, 1);
}

TEST(DRItem, BinaryRowHasTheFieldsInFileOrder) {
    DRItem row;
    row.Id = 300;
    row.DesignName = "A";
    row.DesignType = "";
    row.AssetName = "Ab";
    row.Type = 5;
    row.Desc = "";
    row.CanBuy = 1;
    row.BuyPrice = -1;
    row.CanStack = 0;
    row.TimeLimit = 0;
    row.Cont = 128;
    row.Open = 1;
    engine::BinaryWriter writer;
    row.WriteDataRow(writer);
    EXPECT_EQ(writer.Bytes(), Bytes({0xAC, 0x02, 0x01, 'A',  0x00, 0x02, 'A',  'b',  0x05, 0x00, 0x01,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x00, 0x80, 0x01, 0x01}));

    engine::BinaryReader reader(writer.Bytes());
    DRItem back;
    std::string error;
    ASSERT_TRUE(back.ParseDataRow(reader, error)) << error;
    EXPECT_EQ(back, row);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(DRUIForm, TextAndBinaryRows) {
    DRUIForm row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow("\t105\t供奉商店\t\"UIBuy\"\tMain\tfalse\tTRUE", error)) << error;
    EXPECT_EQ(row.Id, 105);
    EXPECT_EQ(row.DesignName, "供奉商店");
    EXPECT_EQ(row.AssetName, "UIBuy");
    EXPECT_EQ(row.UIGroupName, "Main");
    EXPECT_FALSE(row.AllowMultiInstance);
    EXPECT_TRUE(row.PauseCoveredUIForm);

    engine::BinaryWriter writer;
    row.WriteDataRow(writer);
    const std::string expected = Bytes({0x69, 0x0C}) + "供奉商店" + Bytes({0x05}) + "UIBuy" + Bytes({0x04}) +
                                 "Main" + Bytes({0x00, 0x01});
    EXPECT_EQ(writer.Bytes(), expected);
}

TEST(DRUIForm, MalformedRowsNameTheField) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\t105\tx\tUIBuy\tMain\tno\tTrue", "column 5 (AllowMultiInstance)"},
        {"\t105\tx\tUIBuy\tMain\tTrue", "column 6 (PauseCoveredUIForm): missing"},
        // Without the comment column every field shifts left.
        {"105\tx\tUIBuy\tMain\tTrue\tTrue", "column 1 (Id)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DRUIForm row;
        std::string error;
        EXPECT_FALSE(row.ParseDataRow(c.text, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hall
