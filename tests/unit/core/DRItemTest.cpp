/*
 * Fixes the two forms of an item row: tab-separated text and compact binary. The text test parses
 * one line and checks the fields; the binary test writes a row, compares it byte by byte and reads
 * it back to an equal row.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DRItem.h"
#include "engine/data/BinaryReader.h"
#include "engine/data/BinaryWriter.h"
#include "unit/core/RowBytes.h"

namespace hall {
namespace {

using test::Bytes;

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
    // Integers go out seven bits at a time, lowest first, with the top bit set while more follow:
    // 300 is 2 * 128 + 44, hence AC 02, and 128 is 80 01. -1 takes five bytes as an unsigned
    // 32-bit value. Strings carry a length in front, so an empty one is a single 00.
    EXPECT_EQ(writer.Bytes(), Bytes({0xAC, 0x02, 0x01, 'A',  0x00, 0x02, 'A',  'b',  0x05, 0x00, 0x01,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x00, 0x80, 0x01, 0x01}));

    engine::BinaryReader reader(writer.Bytes());
    DRItem back;
    std::string error;
    ASSERT_TRUE(back.ParseDataRow(reader, error)) << error;
    EXPECT_EQ(back, row);
    // Catches a reader that stops short of a field even though the rows compare equal.
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace hall
