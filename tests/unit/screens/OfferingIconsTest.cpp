/*
 * Checks the shipped item table against the shipped icon atlases, reading the real files from the
 * source tree instead of a fixture. The table is parsed first, then both sprite sets are loaded
 * from the same content folder, and the AssetName of each row is looked up among their sprite
 * names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/AssetUtility.h"
#include "core/DRItem.h"
#include "engine/data/DataTable.h"
#include "engine/resource/AssetDatabase.h"

namespace hall {
namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they stand in the file. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every item of the shipped table has a small and a big icon, cut from inside its atlas.
TEST(OfferingIcons, EveryItemHasBothIcons) {
    engine::DataTable<DRItem> items("Item");
    const std::string content = std::string(HALL_SOURCE_DIR) + "/content";
    ASSERT_FALSE(items.ParseText(ReadFile(content + "/Assets/GameMain/DataTables/Item.txt")));
    // Guards the loops below, which would pass without checking anything on an empty table.
    ASSERT_GT(items.Count(), 40u);

    engine::AssetDatabase assets;
    assets.AddRoot(content);
    for (const char* set : {"IconAssets", "IconBigAssets"}) {
        std::string error;
        // The cast gives null both for a failed load and for an asset of another type, so one
        // check covers the two.
        auto sprites = std::dynamic_pointer_cast<engine::SpriteSetAsset>(
            assets.LoadNow(AssetUtility::GetAssets(set), &error));
        ASSERT_TRUE(sprites) << set << ": " << error;
        for (const DRItem& row : items.GetAllDataRows()) {
            auto it = std::find_if(sprites->Sprites().begin(), sprites->Sprites().end(),
                                   [&](const engine::Sprite& s) { return s.name == row.AssetName; });
            ASSERT_NE(it, sprites->Sprites().end()) << set << " lacks " << row.AssetName;
            ASSERT_TRUE(it->texture);
            EXPECT_GT(it->width(), 0);
            // The third and fourth parts of rect are added to x and y to get the far edges. A
            // sprite may end exactly on the edge of its texture.
            EXPECT_LE(it->rect.x + it->rect.z, static_cast<float>(it->texture->Width()));
            EXPECT_LE(it->rect.y + it->rect.w, static_cast<float>(it->texture->Height()));
        }
    }
}

}  // namespace
}  // namespace hall
