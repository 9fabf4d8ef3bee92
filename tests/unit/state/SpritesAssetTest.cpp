/*
 * Checks looking up sprites by name in a SpritesAsset, built either from a loaded sprite set
 * through FromAsset or directly from pairs of name and picture. Each test sprite has its own
 * width, so the width shows which entry a lookup found.
 */
#include "state/SpritesAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/resource/Asset.h"

namespace hall {
namespace {

TEST(SpritesAsset, GetIconFindsTheFirstSpriteOfThatExactName) {
    auto sprite = [](const char* name, float width) {
        engine::Sprite s;
        s.name = name;
        s.rect = {0, 0, width, 10};
        return s;
    };
    // Two entries share a name, with widths 1 and 3; the first wins.
    const std::shared_ptr<engine::Asset> asset = std::make_shared<engine::SpriteSetAsset>(
        "IconAssets", std::vector<engine::Sprite>{sprite("香", 1), sprite("香烛", 2), sprite("香", 3)});
    auto set = SpritesAsset::FromAsset(asset);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->GetIcon("香"), nullptr);
    EXPECT_EQ(set->GetIcon("香")->width(), 1);
    EXPECT_EQ(set->GetIcon("香烛")->width(), 2);
    EXPECT_EQ(set->GetIcon("香 "), nullptr);
    EXPECT_EQ(set->GetIcon(""), nullptr);
    EXPECT_EQ(SpritesAsset::FromAsset(std::make_shared<engine::TextAsset>("t", "x")), nullptr)
        << "an asset that is no sprite set gives no set";

    // The authoring form names its entries itself.
    auto picture = std::make_shared<engine::Sprite>(sprite("file_name", 4));
    // The key given here counts, not the sprite's own name, and the entry without a picture is not
    // kept.
    const SpritesAsset authored({{"花篮", picture}, {"missing", nullptr}});
    ASSERT_NE(authored.GetIcon("花篮"), nullptr);
    EXPECT_EQ(authored.GetIcon("花篮")->width(), 4);
    EXPECT_EQ(authored.m_SpritesAssets.size(), 1u);
}

}  // namespace
}  // namespace hall
