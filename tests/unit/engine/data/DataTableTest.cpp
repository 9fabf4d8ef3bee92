/*
 * Drives DataTable with TestRow rows through both of its input forms, tab-separated text and
 * length-framed binary. Text literals are parsed first, ToBinary turns the result into bytes, and
 * those bytes are then fed back whole, cut short, misframed or randomly damaged. A parse returns
 * an empty optional on success and a message on failure, so the tests check that message for the
 * table, row and place as well as the rows left in the table afterwards.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/data/DataTable.h"
#include "unit/engine/data/TestRow.h"

namespace engine {
namespace {

using testing::TestRow;

// Starts with a UTF-8 byte order mark and mixes CRLF with bare LF endings. A data line begins with
// a tab, so its first column is empty, while a comment line has # there. Ids run 3 then 1, so file
// order and id order differ.
constexpr const char* kText =
    "\xEF\xBB\xBF#\tTest table\r\n"
    "#\tId\tName\tFlag\tCount\r\n"
    "\t3\t\"鲜花\"\tTRUE\t-1\r\n"
    "\r\n"
    "\t\t\t\n"
    "#\t a comment between rows\n"
    "\t1\tplain\tfalse\t300\n";

TEST(DataTable, TextFormSkipsCommentsAndBlankLinesAndKeepsFileOrder) {
    DataTable<TestRow> table("Test");
    ASSERT_EQ(table.ParseText(kText), std::nullopt);
    ASSERT_EQ(table.Count(), 2u);
    // Position 0 holds id 3, because rows stay in file order and are not sorted by id.
    EXPECT_EQ(table.GetAllDataRows()[0], (TestRow{3, "鲜花", true, -1}));
    EXPECT_EQ(table.GetAllDataRows()[1], (TestRow{1, "plain", false, 300}));
    ASSERT_NE(table.GetDataRow(1), nullptr);
    EXPECT_EQ(table.GetDataRow(1)->Name, "plain");
    EXPECT_TRUE(table.HasDataRow(3));
    EXPECT_FALSE(table.HasDataRow(2));
    EXPECT_EQ(table.GetDataRow(2), nullptr);
}

TEST(DataTable, BinaryFormRoundTripsAndFramesEachRowByItsLength) {
    DataTable<TestRow> text("Test");
    ASSERT_EQ(text.ParseText(kText), std::nullopt);
    const std::string bytes = text.ToBinary();
    // Row 1: length 14 = Id 3 (1) + "鲜花" (1 + 6) + true (1) + -1 (5).
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x0E\x03\x06", 3));

    DataTable<TestRow> binary("Test");
    ASSERT_EQ(binary.ParseBinary(bytes), std::nullopt);
    EXPECT_EQ(binary.GetAllDataRows(), text.GetAllDataRows());
}

struct BadText {
    const char* text;
    const char* expected;
};

TEST(DataTable, MalformedTextRowsFailNamingTableRowAndLine) {
    const BadText cases[] = {
        {"#\theader\n\t1\ta\ttrue\t1\n\tx\tb\ttrue\t1\n", "data table 'Test' row 2 (line 3): column 1 (Id)"},
        {"\t1\ta\tmaybe\t1\n", "row 1 (line 1): column 3 (Flag)"},
        {"\t1\ta\ttrue\n", "row 1 (line 1): column 4 (Count): missing"},
        {"\t1\ta\ttrue\t1\textra\n", "row 1 (line 1): column 5: unexpected extra column"},
        {"\t1\ta\ttrue\t1\n\t1\tb\tfalse\t2\n", "row 2 (line 2): id 1 is already used"},
        {"\t1\t\xC3\x28\ttrue\t1\n", "column 2 (Name): text is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DataTable<TestRow> table("Test");
        auto error = table.ParseText(c.text);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        // The count is zero even where an earlier row was good, as in the duplicate id case: a
        // failed parse keeps none of its rows.
        EXPECT_EQ(table.Count(), 0u);
    }
}

TEST(DataTable, EveryTruncationOfABinaryTableFailsCleanlyNamingTheRow) {
    DataTable<TestRow> source("Test");
    ASSERT_EQ(source.ParseText("\t1\tone\ttrue\t1\n\t2\ttwo\tfalse\t-2\n\t3\tthree\ttrue\t300\n"),
              std::nullopt);
    const std::string bytes = source.ToBinary();
    // One length byte plus the payload: id 1 (1) + "one" (1 + 3) + true (1) + 1 (1) = 7, so the
    // first row ends at 8. Reading the length from a single char holds while rows stay shorter
    // than 128 bytes.
    const size_t firstRowEnd = 1 + static_cast<size_t>(bytes[0]);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        // A buffer of exactly the cut length, so a read past it is caught by the sanitizer.
        const std::string truncated = bytes.substr(0, cut);
        DataTable<TestRow> table("Test");
        // A row loaded beforehand shows whether a failed binary load disturbs what the table
        // already held.
        ASSERT_EQ(table.ParseText("\t9\tkept\ttrue\t9\n"), std::nullopt);
        auto error = table.ParseBinary(truncated);
        // The second row is 1 + 4 + 1 + 5 = 11 bytes long because -2 takes five, so it ends at 8 +
        // 1 + 11 = 20. Cuts at 8 and 20 are thus the two that must parse.
        if (cut == firstRowEnd || cut == firstRowEnd + 1 + static_cast<size_t>(bytes[firstRowEnd])) {
            // A cut between rows is a shorter, well-formed table.
            EXPECT_EQ(error, std::nullopt);
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find("data table 'Test' row "), std::string::npos) << *error;
        // A failed load leaves the rows that were there.
        ASSERT_EQ(table.Count(), 1u);
        EXPECT_TRUE(table.HasDataRow(9));
    }
}

TEST(DataTable, BinaryRowsMustMatchTheirFramedLength) {
    DataTable<TestRow> source("Test");
    ASSERT_EQ(source.ParseText("\t1\tone\ttrue\t1\n"), std::nullopt);
    // Drops the one-byte length, leaving the 7 payload bytes that the cases below frame again with
    // other lengths.
    const std::string row = source.ToBinary().substr(1);

    struct Case {
        std::string bytes;
        const char* expected;
    } cases[] = {
        {std::string(1, static_cast<char>(row.size() + 1)) + row + "X", "row 1 (byte 0): 1 bytes left over"},
        {std::string(1, static_cast<char>(row.size() - 1)) + row.substr(0, row.size() - 1),
         "row 1 (byte 0): field Count: truncated 7-bit integer"},
        {std::string("\xFF\xFF\xFF\xFF\x0F", 5), "row 1 (byte 0): negative row length"},
        {std::string(1, static_cast<char>(row.size())) + row + "\x80",
         "row 2 (byte 8): row length: truncated"},
    };
    // The cases are a length of 8 with a spare byte, a length of 6 that ends before Count, a
    // five-byte integer that decodes to -1, and a good row followed by a lone continuation byte.
    // That last one starts at byte 8, after 1 + 7 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        DataTable<TestRow> table("Test");
        auto error = table.ParseBinary(c.bytes);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
    }
}

// Downloaded resources may arrive damaged: whatever the bytes, a parse either succeeds or names
// the table and row, and never reads outside the buffer (the sanitizer build checks that).
TEST(DataTable, CorruptedBinaryTablesFailCleanly) {
    DataTable<TestRow> source("Test");
    ASSERT_EQ(source.ParseText("\t1\tone\ttrue\t1\n\t2\t鲜花\tfalse\t-2\n\t3\tthree\ttrue\t300\n"),
              std::nullopt);
    const std::string bytes = source.ToBinary();
    // The fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 random(20240601);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = bytes;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        }
        // Taking the remainder by size + 1 allows any length from empty to the full size, so some
        // rounds test damage without a cut.
        damaged.resize(random() % (damaged.size() + 1));
        DataTable<TestRow> table("Test");
        if (auto error = table.ParseBinary(damaged)) {
            ++failures;
            // Searching backwards from position 0 matches there or nowhere, so the message has to
            // begin with this text.
            ASSERT_EQ(error->rfind("data table 'Test' row ", 0), 0u) << *error;
            ASSERT_EQ(table.Count(), 0u);
        }
    }
    // Guards against a loop in which no round reached the failure checks.
    EXPECT_GT(failures, 0);
}

TEST(DataTable, EmptyInputGivesAnEmptyTable) {
    DataTable<TestRow> table("Test");
    EXPECT_EQ(table.ParseBinary(""), std::nullopt);
    EXPECT_EQ(table.ParseText("#\tonly a header\n"), std::nullopt);
    EXPECT_EQ(table.Count(), 0u);
}

}  // namespace
}  // namespace engine
