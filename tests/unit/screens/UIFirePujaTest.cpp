/*
 * Checks how the fire form lays out its cabinets and what its choices send. A test opens the form
 * with the fixture's purchase object, changes the user or hall data, then lets frames pass before
 * it reads the node tree, the texts and the list of sent requests. The form has to be open before
 * gifts are loaded, because the loading routine belongs to it.
 */
#include <gtest/gtest.h>

#include "WorshipFormsFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/worship/GoodsChoiceEventArgs.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/UIBuyInfo.h"
#include "screens/worship/UIFirePuja.h"
#include "ui/CustomScrollRect.h"

namespace hall {
namespace {

class FireForm : public testing::WorshipFormsFixture {
protected:
    // Gives null when the form does not open, so each test asserts the result before using it.
    UIFirePuja* OpenFire() {
        UIFirePuja* fire = Open<UIFirePuja>(UIFormId::FirePujaUI, 1);
        if (fire) {
            fire->UsePurchase(purchase);
        }
        return fire;
    }
    // Replaces the gift list in slot 1, the target the form was opened with, and runs the loading
    // routine again. An empty list is valid input.
    void Gift(UIFirePuja& fire, std::vector<GiftListItemsItem> gifts) {
        user.ZPitems[1] = std::move(gifts);
        routines.Start(nullptr, fire.LoadGift());
        Frames(3);
    }
    static std::string Caption(engine::Node& cabinet) {
        return XFinder::FindComponent_DFS<engine::Text>(cabinet, "CabinetText")->GetText();
    }
};

// The cabinets scroll sideways inside the list of cabinets: a vertical drag on one of them must
// move the list, or the cabinets below the screen stay out of reach.
TEST_F(FireForm, EveryCabinetHandsVerticalDragsToTheListOfCabinets) {
    UIFirePuja* fire = OpenFire();
    ASSERT_NE(fire, nullptr);
    ASSERT_GE(fire->pujaPar->ChildCount(), 3u);
    for (size_t i = 0; i < fire->pujaPar->ChildCount(); ++i) {
        auto* scroll = fire->pujaPar->Child(i)->GetComponentInChildren<CustomScrollRect>(true);
        ASSERT_NE(scroll, nullptr) << i;
        CustomScrollRect* list = scroll->Parent();
        ASSERT_NE(list, nullptr) << "cabinet " << i << " has no enclosing list";
        EXPECT_EQ(list->GetDirection(), Direction::Vertical);
        // Two levels above the cabinets' parent is the list's own node, so a scroll found
        // elsewhere in the form would fail here.
        EXPECT_EQ(&list->GetNode(), fire->pujaPar->Parent()->Parent());
    }
}

TEST_F(FireForm, TheGiftCabinetComesWithTheFirstFireGiftsAndIsRefilledAfter) {
    UIFirePuja* fire = OpenFire();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(user.cTarget, 1);
    ASSERT_EQ(fire->pujaPar->ChildCount(), 3u) << "one cabinet per design type of the fire items";
    EXPECT_EQ(Caption(*fire->pujaPar->Child(0)), "元宝");

    Gift(*fire, {});
    EXPECT_FALSE(fire->hgPar);
    EXPECT_EQ(fire->pujaPar->ChildCount(), 3u);

    Gift(*fire, {{3001, 2}});
    ASSERT_TRUE(fire->hgPar);
    engine::Node* giftPar = fire->hgPar.Get();
    EXPECT_EQ(fire->pujaPar->ChildCount(), 4u);
    EXPECT_EQ(Caption(*fire->pujaPar->Child(0)), "赠品") << "the gift cabinet stands first";
    ASSERT_EQ(giftPar->ChildCount(), 1u);
    EXPECT_EQ(giftPar->Child(0)->GetComponent<GoodsGrid>()->txtCount->GetText(), "x2");

    Gift(*fire, {{3004, 3}, {3002, 1}});
    // The same node is refilled: the single old grid goes, and the two new ones stand in list
    // order, so 3004 comes first.
    EXPECT_EQ(fire->hgPar.Get(), giftPar);
    EXPECT_EQ(fire->pujaPar->ChildCount(), 4u);
    ASSERT_EQ(giftPar->ChildCount(), 2u);
    EXPECT_EQ(giftPar->Child(0)->GetComponent<GoodsGrid>()->GetID(), 3004);
}

TEST_F(FireForm, AllFirePlacesBurningSendsNothingButTheGiftUnitIsTaken) {
    hall.fullTypes[5] = true;
    UIFirePuja* fire = OpenFire();
    ASSERT_NE(fire, nullptr);
    Gift(*fire, {{3001, 2}});
    auto* gift = fire->hgPar.Get()->Child(0)->GetComponent<GoodsGrid>();
    gift->OnGoodsClick();
    Frames(2);
    EXPECT_TRUE(sent.empty());
    // The gift is counted down locally from 2 to 1, and its label follows, though no request went
    // out.
    EXPECT_EQ(user.ZPitems[1][0].itemNum, 1);
    EXPECT_EQ(gift->txtCount->GetText(), "x1");

    // A paid fire item: the panel resets and hides, and nothing is sent either.
    bus.Fire(this, GoodsChoiceEventArgs::Create(3004, nullptr, false));
    Frames(2);
    ASSERT_TRUE(fire->m_UIBuyInfo->GetNode().ActiveSelf());
    // Changing the order first makes the 1 below evidence of a reset.
    fire->m_UIBuyInfo->OnBtnAdd();
    fire->m_UIBuyInfo->OnBtnBuy();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(fire->m_UIBuyInfo->GetNode().ActiveSelf());
    EXPECT_EQ(fire->m_UIBuyInfo->Order().Num(), 1);

    // With no type full any more, the same item goes out, carrying the 7 given to the days toggle.
    hall.fullTypes.clear();
    bus.Fire(this, GoodsChoiceEventArgs::Create(3004, nullptr, false));
    Frames(2);
    fire->m_UIBuyInfo->OnTogDown(7);
    fire->m_UIBuyInfo->OnBtnBuy();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].url.find("byCount=1&type=BUY&days=7&itemId=3004&groupTabletId=77&target=1&x=1.5"),
              std::string::npos)
        << sent[0].url;
}

}  // namespace
}  // namespace hall
