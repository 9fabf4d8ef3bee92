/*
 * Checks a form row in its text and binary forms, and that a malformed line is refused with a
 * message naming the column and field. Parsing returns false and fills the error string on
 * failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DRUIForm.h"
#include "engine/data/BinaryWriter.h"
#include "unit/core/RowBytes.h"

namespace hall {
namespace {

using test::Bytes;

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
    // 0x69 is the id 105. Lengths count bytes, not characters: the four characters of the name
    // take three UTF-8 bytes each, giving 0x0C. Each flag is one byte, 0 or 1.
    const std::string expected = Bytes({0x69, 0x0C}) + "供奉商店" + Bytes({0x05}) + "UIBuy" + Bytes({0x04}) +
                                 "Main" + Bytes({0x00, 0x01});
    EXPECT_EQ(writer.Bytes(), expected);
}

TEST(DRUIForm, MalformedRowsNameTheField) {
    // Columns are numbered from 0, the comment column. So "no" sits in column 5 and is not a
    // boolean, the second line ends before column 6, and the third has "x" where the id belongs.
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
