/*
 * Compares the path made by each tested asset key builder with a literal string. The builders turn
 * a short name into a full key by adding a folder and an extension, and a table pairs calls with
 * results, so a changed folder or extension shows up as one failing row.
 */
#include "core/AssetUtility.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetUtility, EveryBuilderMakesItsKey) {
    using A = hall::AssetUtility;
    struct Case {
        // Held as std::string so that the comparison with the literal below is by content, not by
        // pointer.
        std::string got;
        const char* expected;
    };
    // The flag of GetDataTableAsset picks the extension: Item with true gives Item.bytes, with
    // false Item.txt.
    const Case cases[] = {
        {A::GetUIFormAsset("UIMain"), "Assets/GameMain/Perfabs/UI/UIMain.prefab"},
        {A::GetUIGridFormAsset("GoodsGrid"), "Assets/GameMain/Perfabs/UI/Grid/GoodsGrid.prefab"},
        {A::GetEntityAsset("PWX"), "Assets/GameMain/Perfabs/Model/PWX.prefab"},
        {A::GetCMDAsset("Lamp01"), "Assets/GameMain/Perfabs/Model/changmingdeng/Lamp01.prefab"},
        {A::GetXLAsset("Apple"), "Assets/GameMain/Perfabs/Model/xingli/Apple.prefab"},
        {A::GetGPAsset("Dish"), "Assets/GameMain/Perfabs/Model/gongping/Dish.prefab"},
        {A::GetHGAsset("Fire"), "Assets/GameMain/Perfabs/Model/huogong/Fire.prefab"},
        {A::GetAssets("HouseGridTra"), "Assets/GameMain/DataTables/HouseGridTra.asset"},
        {A::GetDataTableAsset("Item", true), "Assets/GameMain/DataTables/Item.bytes"},
        {A::GetDataTableAsset("Item", false), "Assets/GameMain/DataTables/Item.txt"},
        {A::GetFontAsset("SIMHEI"), "Assets/GameMain/Fonts/SIMHEI.ttf"},
        {A::GetSceneAsset("LightMain"), "Assets/GameMain/Scenes/LightMain.scene"},
        {A::GetMusicAsset("bg"), "Assets/GameMain/Music/bg.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace
