/*
 * Checks that compiled tables load into the row type chosen by table name, and that text tables
 * compile to bytes or report where they fail. The fixture serves assets from a map in memory
 * instead of files. LoadDataTable queues a request, the frames that follow carry it through, and
 * the success event brings back the asset name and the caller's pointer, which the fixture
 * records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/DRItem.h"
#include "core/DRUIForm.h"
#include "core/DataTableExtension.h"
#include "engine/base/Log.h"
#include "engine/data/DataTableEvents.h"
#include "engine/data/DataTableManager.h"
#include "engine/events/EventBus.h"

namespace hall {
namespace {

class LoadDataTableTest : public ::testing::Test {
protected:
    LoadDataTableTest()
        : store(bus, [this](const std::string& key, std::function<void(engine::AssetBytes)> done) {
              // Answers before returning, with the stored bytes or, for an unknown key, a failed
              // result. Tests therefore fill assets before the frames that load them.
              auto it = assets.find(key);
              done(it == assets.end() ? engine::AssetBytes{false, "", "missing"}
                                      : engine::AssetBytes{true, it->second, ""});
          }) {
        success = engine::EventSubscription(
            bus, engine::LoadDataTableSuccessEventArgs::EventID(),
            [this](const void*, const engine::GameEventArgs& args) {
                // The subscription is for this event id alone, which is what makes the downcast
                // valid.
                const auto& e = static_cast<const engine::LoadDataTableSuccessEventArgs&>(args);
                loaded[e.DataTableAssetName] = e.UserData;
            });
    }

    void Frames(int count) {
        // The bus runs before the store, so anything the store leaves on the bus in one frame is
        // reached by bus.Update in the next. Tests run more than one frame for that reason.
        for (int i = 0; i < count; ++i) {
            bus.Update();
            store.Update();
        }
    }

    std::map<std::string, std::string> assets;
    std::map<std::string, const void*> loaded;
    // Declared after the maps and before store and success, which both use it: members are built
    // in this order and destroyed in reverse, so the bus outlives its users and the maps outlive
    // the callbacks that touch them.
    engine::EventBus bus;
    engine::DataTableManager store;
    engine::EventSubscription success;
};

TEST_F(LoadDataTableTest, LoadsIntoTheRowTypeNamedAfterTheTable) {
    std::string itemBytes;
    ASSERT_EQ(DataTableExtension::CompileDataTable(
                  "Item", "\t1001\t福寿长明灯\t长明灯\tLamp01\t1\t福寿绵长\t1\t365\t0\t1\t31536000\t1\n",
                  itemBytes),
              std::nullopt);
    std::string formBytes;
    ASSERT_EQ(DataTableExtension::CompileDataTable("UIForm", "\t104\t主界面\tUIMain\tMain\tFalse\tTrue\n",
                                                   formBytes),
              std::nullopt);
    assets["Assets/GameMain/DataTables/Item.bytes"] = itemBytes;
    assets["Assets/GameMain/DataTables/UIForm.bytes"] = formBytes;
    // Only its address matters, as a unique token to recognise in the success event.
    int procedure = 0;

    DataTableExtension::LoadDataTable(store, "Item", "Assets/GameMain/DataTables/Item.bytes", &procedure);
    DataTableExtension::LoadDataTable(store, "UIForm", "Assets/GameMain/DataTables/UIForm.bytes", &procedure);
    // The requests wait for the frames even though the fixture's loader answers at once.
    EXPECT_TRUE(loaded.empty());
    Frames(2);

    ASSERT_EQ(loaded.size(), 2u);
    // A missing key would make operator[] insert a null pointer, which then fails the comparison
    // instead of crashing.
    EXPECT_EQ(loaded["Assets/GameMain/DataTables/Item.bytes"], &procedure);
    EXPECT_EQ(loaded["Assets/GameMain/DataTables/UIForm.bytes"], &procedure);
    auto* items = store.GetDataTable<DRItem>("Item");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetDataRow(1001)->DesignType, "长明灯");
    auto* forms = store.GetDataTable<DRUIForm>("UIForm");
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->GetDataRow(104)->AssetName, "UIMain");
}

TEST_F(LoadDataTableTest, AnEmptyNameOrANameWithoutARowTypeDoesNothing) {
    // The lookup is case-sensitive and takes the name without the DR prefix, so "item" and
    // "DRItem" find no more than "Missing" does. Neither a table nor a queued load may be left
    // behind.
    for (const char* name : {"", "Missing", "item", "DRItem"}) {
        SCOPED_TRACE(name);
        DataTableExtension::LoadDataTable(store, name, "Assets/GameMain/DataTables/X.bytes", nullptr);
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_EQ(store.QueuedCount(), 0u);
    }
}

TEST(CompileDataTable, ReportsUnknownTablesAndBadRows) {
    // Passed to both failing calls below; the single check at the end shows that neither of them
    // wrote to it.
    std::string bytes = "untouched";
    auto unknown = DataTableExtension::CompileDataTable("Shop", "\t1\n", bytes);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_NE(unknown->find("no row type DRShop"), std::string::npos) << *unknown;

    auto bad = DataTableExtension::CompileDataTable(
        "UIForm", "#\tId\n\t1\ta\tb\tc\tTrue\tTrue\n\t2\ta\tb\tc\tTrue\n", bytes);
    ASSERT_TRUE(bad.has_value());
    EXPECT_NE(bad->find("data table 'UIForm' row 2 (line 3)"), std::string::npos) << *bad;
    EXPECT_EQ(bytes, "untouched");
}

}  // namespace
}  // namespace hall
