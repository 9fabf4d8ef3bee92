/*
 * Checks the item and form tables in the source tree against the rules coded here, then runs the
 * datatable command-line tool on them. The content tests parse the text tables directly. The tool
 * tests start the built program in a temporary directory and compare its output with the library's
 * compiler and with the bytes in the build tree, so the tool and the built content must exist
 * before they run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/DRItem.h"
#include "core/DRUIForm.h"
#include "core/DataTableExtension.h"
#include "core/UIFormId.h"
#include "engine/base/AtomicFile.h"
#include "engine/data/DataTable.h"

namespace hall {
namespace {

namespace fs = std::filesystem;

const fs::path kTables = fs::path(HALL_SOURCE_DIR) / "content/Assets/GameMain/DataTables";
const fs::path kBuiltTables = fs::path(HALL_BUILD_DIR) / "content/Assets/GameMain/DataTables";

// Returns void because the ASSERT macros leave by a plain return. A failure ends this helper
// alone: the calling test is marked failed but carries on with whatever the table holds.
template <class TRow>
void LoadText(engine::DataTable<TRow>& table, const fs::path& file) {
    auto text = engine::ReadWholeFile(file);
    ASSERT_TRUE(text.has_value()) << file;
    auto error = table.ParseText(*text);
    // The streamed message is evaluated only when the assertion fails, so error is not
    // dereferenced when it is empty.
    ASSERT_EQ(error, std::nullopt) << *error;
}

// True for one or more ASCII letters and digits. An empty text is refused, so a blank asset name
// fails its check as well, and so does one with a dot, slash, space or underscore.
bool IsPlainAscii(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// What the shop and the hall rely on: the cabinet (first digit of the id), the kinds in it, and the
// placement words of each kind.
TEST(ContentTables, ItemCatalogueFitsTheShopAndTheHall) {
    engine::DataTable<DRItem> items("Item");
    LoadText(items, kTables / "Item.txt");
    EXPECT_GE(items.Count(), 30u);
    EXPECT_LE(items.Count(), 45u);

    std::set<std::string> names;
    std::set<std::string> assets;
    std::set<char> cabinets;
    for (const DRItem& item : items.GetAllDataRows()) {
        SCOPED_TRACE(item.Id);
        // The first decimal digit selects the cabinet: id 4006 gives '4'. A negative id gives '-'
        // and ends in the default branch.
        const char cabinet = std::to_string(item.Id)[0];
        cabinets.insert(cabinet);
        switch (cabinet) {
            case '1':
                EXPECT_EQ(item.Type, 1);
                EXPECT_EQ(item.DesignType, "长明灯");
                EXPECT_GT(item.Cont, 0);
                break;
            case '2':
                EXPECT_TRUE(item.Type >= 2 && item.Type <= 4);
                break;
            case '3':
                EXPECT_EQ(item.Type, 5);
                EXPECT_GT(item.Cont, 0) << "a fire must burn out";
                break;
            case '4':
                EXPECT_TRUE(item.Type >= 6 && item.Type <= 9);
                break;
            default:
                ADD_FAILURE() << "id outside the four cabinets";
        }
        // From here the checks go by Type instead of cabinet. Types 6 to 8 have fixed placement
        // words, while type 9 has none to match.
        if (item.Type == 6) {
            EXPECT_EQ(item.DesignType, "上香");
        }
        if (item.Type == 7) {
            EXPECT_EQ(item.DesignType, "点烛");
        }
        if (item.Type == 8) {
            EXPECT_TRUE(item.DesignType == "鲜花" || item.DesignType == "花篮" || item.DesignType == "花圈");
        }
        EXPECT_FALSE(item.DesignName.empty());
        EXPECT_FALSE(item.Desc.empty());
        EXPECT_GT(item.BuyPrice, 0);
        EXPECT_TRUE(item.Open == 0 || item.Open == 1);
        EXPECT_TRUE(IsPlainAscii(item.AssetName)) << item.AssetName;
        // insert reports false in second when the name is already in the set, so two items sharing
        // one asset name fail here.
        EXPECT_TRUE(assets.insert(item.AssetName).second) << "icons are looked up by asset name";
        names.insert(item.DesignName);
    }
    // Equality demands both directions: each of the four cabinets has at least one item, and no
    // other leading digit occurs.
    EXPECT_EQ(cabinets, (std::set<char>{'1', '2', '3', '4'}));
    for (const char* required : {"全猪", "全羊", "铭记于心", "虔诚思念"}) {
        // count on a set is 0 or 1, so this tests that an item of that name is present.
        EXPECT_EQ(names.count(required), 1u) << required;
    }
}

TEST(ContentTables, EveryScreenHasAFormRow) {
    engine::DataTable<DRUIForm> forms("UIForm");
    LoadText(forms, kTables / "UIForm.txt");
    const UIFormId screens[] = {UIFormId::StartUI,
                                UIFormId::WorshipChoice,
                                UIFormId::SingleWorshipCreate,
                                UIFormId::MultipleWorshipCreate,
                                UIFormId::MainUI,
                                UIFormId::BuyUI,
                                UIFormId::FirePujaUI,
                                UIFormId::WishesUI,
                                UIFormId::XxUI,
                                UIFormId::ActivityUI,
                                UIFormId::TabletUI,
                                UIFormId::DesUI,
                                UIFormId::RoleCreate,
                                UIFormId::GetPhoto,
                                UIFormId::Popup,
                                UIFormId::BagUI};
    // Together with the lookups below this ties the table to the list: a row added to UIForm.txt
    // needs its id added to screens, or the counts differ.
    EXPECT_EQ(forms.Count(), std::size(screens));
    EXPECT_FALSE(forms.HasDataRow(static_cast<int32_t>(UIFormId::Undefined)));
    for (UIFormId id : screens) {
        const DRUIForm* row = forms.GetDataRow(static_cast<int32_t>(id));
        // Must be an ASSERT: it leaves the test before the lines below would dereference a null
        // row.
        ASSERT_NE(row, nullptr) << static_cast<int>(id);
        EXPECT_TRUE(IsPlainAscii(row->AssetName));
        EXPECT_TRUE(row->UIGroupName == "Main" || row->UIGroupName == "Pop" || row->UIGroupName == "Tip")
            << row->UIGroupName;
    }
    // The rows are dereferenced unchecked because the loop above has already asserted that both
    // ids exist.
    EXPECT_EQ(forms.GetDataRow(static_cast<int32_t>(UIFormId::MainUI))->AssetName, "UIMain");
    EXPECT_EQ(forms.GetDataRow(static_cast<int32_t>(UIFormId::Popup))->UIGroupName, "Tip");
}

// Gives each test its own scratch directory. The process id and the test name are both in the
// path, so tests running side by side in separate processes do not share files.
class DatatableToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hall-datatable-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id and test name may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool through the shell and returns its exit code, or -1 if it did not exit
    // normally. Paths are single-quoted so spaces survive, which means they must not contain a
    // single quote; the table name goes in bare and must be a plain word. Error output lands in
    // stderr.txt in the scratch directory, overwritten by each run.
    int Run(const std::string& table, const fs::path& in, const fs::path& out) {
        const std::string command = "'" + (fs::path(HALL_BIN_DIR) / "datatable").string() + "' --table " +
                                    table + " --in '" + in.string() + "' --out '" + out.string() + "' 2>'" +
                                    (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the code has to be extracted
        // before it can be compared with 0 or 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The tool's output parses back to the rows of the text form, equals what the library
    // compiles, and equals what the build put into the built content.
    template <class TRow>
    void ExpectRoundTrip(const std::string& name) {
        // Both tables pass through the same lines, so the trace tells which one a failure belongs
        // to.
        SCOPED_TRACE(name);
        const fs::path source = kTables / (name + ".txt");
        const fs::path out = dir / (name + ".bytes");
        // Stops here on failure, since without output there is nothing to parse or compare below.
        ASSERT_EQ(Run(name, source, out), 0);

        engine::DataTable<TRow> text(name);
        LoadText(text, source);
        auto bytes = engine::ReadWholeFile(out);
        ASSERT_TRUE(bytes.has_value());
        engine::DataTable<TRow> binary(name);
        auto error = binary.ParseBinary(*bytes);
        ASSERT_EQ(error, std::nullopt) << *error;
        EXPECT_EQ(binary.GetAllDataRows(), text.GetAllDataRows());

        std::string compiled;
        ASSERT_EQ(DataTableExtension::CompileDataTable(name, *engine::ReadWholeFile(source), compiled),
                  std::nullopt);
        EXPECT_EQ(compiled, *bytes);
        // Compares two optionals. bytes is known to hold a value, so a built file that yields none
        // counts as a mismatch.
        EXPECT_EQ(engine::ReadWholeFile(kBuiltTables / (name + ".bytes")), bytes);
    }

    fs::path dir;
};

TEST_F(DatatableToolTest, RealTablesRoundTripThroughTheTool) {
    ExpectRoundTrip<DRItem>("Item");
    ExpectRoundTrip<DRUIForm>("UIForm");
}

TEST_F(DatatableToolTest, ABadTableFailsAndLeavesThePreviousOutput) {
    const fs::path in = dir / "Item.txt";
    const fs::path out = dir / "Item.bytes";
    // The leading tab leaves the comment column empty. Counting that column as 0, "not-a-number"
    // is column 5, where Type is expected, and this is the number the error message must give.
    ASSERT_EQ(engine::WriteFileAtomically(in, "\t1\tname\ttype\tAsset\tnot-a-number\n"), std::nullopt);
    ASSERT_EQ(engine::WriteFileAtomically(out, "previous"), std::nullopt);

    EXPECT_EQ(Run("Item", in, out), 1);
    EXPECT_EQ(engine::ReadWholeFile(out), "previous");
    // Read before the next Run, which would overwrite stderr.txt with its own messages.
    auto message = engine::ReadWholeFile(dir / "stderr.txt");
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("data table 'Item' row 1 (line 1): column 5 (Type)"), std::string::npos)
        << *message;

    // An unknown table name and an absent input file must end like the bad row: exit code 1 and
    // the earlier output kept.
    EXPECT_EQ(Run("Nope", in, out), 1);
    EXPECT_EQ(Run("Item", dir / "absent.txt", out), 1);
    EXPECT_EQ(engine::ReadWholeFile(out), "previous");
}

}  // namespace
}  // namespace hall
