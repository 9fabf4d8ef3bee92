/*
 * Drives the offering shop through its forms and events and checks what the player would see, what
 * requests go out and what state is left behind. Each test opens the shop with OpenShop, which
 * also hands it the purchase and hall objects, then fills goods tabs with GetItemInfo and runs a
 * few frames before reading the grids. Choices of goods arrive as events on the shared bus, while
 * the wallet of gifts and the worship target live in the user object that tests set up directly.
 * Tests that look at grids must call GetItemInfo first and pump frames after it.
 */
#include <gtest/gtest.h>

#include "WorshipFormsFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/CameraEvents.h"
#include "screens/worship/GoodsChoiceEventArgs.h"
#include "screens/worship/GoodsGrid.h"
#include "screens/worship/LampGrid.h"
#include "screens/worship/UIBuy.h"
#include "screens/worship/UIBuyInfo.h"
#include "screens/worship/UIFirePuja.h"
#include "ui/UIBtn.h"
#include "ui/UIPopup.h"

namespace hall {
namespace {

// Adds to the worship fixture the two steps the shop tests share: opening the form with its
// collaborators attached, and finding the node that holds a tab's grids.
class ShopForm : public testing::WorshipFormsFixture {
protected:
    // A first opening asks for the wallet and the gift list; later ones reuse the form.
    UIBuy* OpenShop(size_t requests = 2) {
        // The request count is passed on to Open, so a test that opens the shop a second time
        // passes 0 instead of 2.
        UIBuy* shop = Open<UIBuy>(UIFormId::BuyUI, requests);
        // A failed opening returns null untouched, so the caller's own ASSERT_NE reports it
        // instead of a crash here.
        if (shop) {
            shop->UseOfferings(purchase, hall);
        }
        return shop;
    }
    // The tab number indexes btnsTag and is not the number given to GetItemInfo: in these tests
    // GetItemInfo(2) fills tab 1, 4 fills tab 2 and 3 fills tab 3.
    engine::Node* GoodsPar(UIBuy& shop, int tab) {
        return XFinder::FindNode(*shop.btnsTag[tab]->target.Get(), "GoodsPar");
    }
};

TEST_F(ShopForm, OpeningSendsTheCameraToTheOfferingView) {
    // Declared before the subscriptions because their handlers hold a reference to it; locals are
    // destroyed in reverse order, so the vector outlives them.
    std::vector<std::string> seen;
    // One shared list receives a short text per event, so a single comparison checks the values
    // and also the order across four event types.
    auto record = [&](int32_t id, std::function<std::string(const engine::GameEventArgs&)> describe) {
        return engine::EventSubscription(
            bus, id,
            [&seen, describe](const void*, const engine::GameEventArgs& e) { seen.push_back(describe(e)); });
    };
    // IsDown is printed as a number, not as a flag: the value expected below is 2.
    auto tween = record(CameraTweenEventArgs::EventID(), [](const engine::GameEventArgs& e) {
        return "tween " + std::to_string(static_cast<const CameraTweenEventArgs&>(e).IsDown);
    });
    auto pos = record(CameraPosEventArgs::EventID(), [](const engine::GameEventArgs& e) {
        return "pos " + std::to_string(static_cast<int>(static_cast<const CameraPosEventArgs&>(e).CamPos));
    });
    auto buy = record(CameraBuyEventArgs::EventID(), [](const engine::GameEventArgs& e) {
        return std::string("buy ") + (static_cast<const CameraBuyEventArgs&>(e).IsBuy ? "on" : "off");
    });
    auto action = record(CameraAcionEventArgs::EventID(), [](const engine::GameEventArgs& e) {
        return std::string("action ") +
               (static_cast<const CameraAcionEventArgs&>(e).CanAction ? "on" : "off");
    });
    // Starts at another value, so that the 2 found afterwards must have been written by the
    // opening.
    user.cTarget = 1;
    UIBuy* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"tween 2", "pos 3", "buy on", "action on"}));
    EXPECT_EQ(user.cTarget, 2);
    EXPECT_TRUE(shop->btnsTag[1]->target.Get()->ActiveSelf()) << "the goods tab shows first";
}

TEST_F(ShopForm, TheLastGiftUnitRemovesItsGridAndAGiftNoLongerHeldSendsNothing) {
    UIBuy* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // One unit only, so that a single use brings the count to zero and the grid has to go.
    user.ZPitems[0] = {{2003, 1}};
    shop->GetItemInfo(2);
    Frames(3);
    engine::Node* par = GoodsPar(*shop, 1);
    ASSERT_EQ(par->ChildCount(), 3u) << "the gift before the two goods on sale";
    auto* gift = par->Child(0)->GetComponent<GoodsGrid>();
    ASSERT_TRUE(gift && gift->IsZP());
    EXPECT_EQ(gift->txtCount->GetText(), "x1");

    gift->OnGoodsClick();
    Frames(2);
    ASSERT_EQ(sent.size(), 1u);
    // The query is matched as one run of text, so the order of its parameters matters as well as
    // their values.
    EXPECT_NE(sent[0].url.find("byCount=1&type=GIFT&days=1&itemId=2003&groupTabletId=77&target=2"),
              std::string::npos)
        << sent[0].url;
    EXPECT_EQ(par->ChildCount(), 2u) << "the used-up gift's grid is gone";
    // The used-up entry stays in the list with a count of 0 instead of being erased, so code
    // reading ZPitems must check itemNum.
    EXPECT_EQ(user.ZPitems[0][0].itemNum, 0);

    // A late choice of the same gift finds nothing left to use.
    bus.Fire(this, GoodsChoiceEventArgs::Create(2003, nullptr, true));
    Frames(2);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ShopForm, BackAsAVisitorOfASharedHallAsksFirst) {
    struct Case {
        bool visitor;
        bool asks;
    };
    // Both cases run in one test on the same fixture. The visitor's is the first opening and sends
    // two requests; the second opening sends none.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.visitor);
        UIBuy* shop = OpenShop(c.visitor ? 2 : 0);
        ASSERT_NE(shop, nullptr);
        user.shareEnter = c.visitor;
        user.HallInfo.userInfo.userType = c.visitor ? 2 : 1;
        shop->OnBtnBack();
        // Waits for either outcome, the popup appearing or the shop going away, so the same wait
        // serves both cases.
        ASSERT_TRUE(PumpUntil([&] {
            return UIExtension::GetUIForm(ui, UIFormId::Popup) ||
                   !UIExtension::GetUIForm(ui, UIFormId::BuyUI);
        }));
        Frames(2);
        auto* popup = UIExtension::GetUIForm<UIPopup>(ui, UIFormId::Popup);
        EXPECT_EQ(popup != nullptr, c.asks);
        EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::BuyUI) != nullptr, c.asks)
            << "the shop stays while asking";
        if (popup) {
            EXPECT_EQ(popup->txtDes->GetText(), "亲，确定要退出祠堂空间吗？");
            popup->btnOK->Press();
            EXPECT_EQ(HostCalls("Back"), 1u);
            // Pressing OK only has to reach the host, so the test closes the shop itself and the
            // next case starts without one.
            UIExtension::CloseUIForm(ui, UIFormId::BuyUI);
            Frames(2);
        }
    }
}

// A long name widens its plate, but the plate stays inside its card and clear of the next card.
TEST_F(ShopForm, ALongNamePlateStaysInsideItsCard) {
    UIBuy* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->GetItemInfo(4);
    Frames(3);
    engine::Node* par = GoodsPar(*shop, 2);
    ASSERT_EQ(par->ChildCount(), 4u);
    bool sawLongName = false;
    for (size_t i = 0; i < par->ChildCount(); ++i) {
        auto* grid = par->Child(i)->GetComponent<GoodsGrid>();
        ASSERT_NE(grid, nullptr);
        // World rectangles put the card and its name plate in the same coordinates, although the
        // plate sits deeper in the tree.
        const engine::UIRect card = grid->GetNode().Rect()->WorldRect();
        const engine::UIRect plate = grid->nameBg->GetNode().Rect()->WorldRect();
        // Remembers whether a plate of at least 160 units was met; without it the bounds checks
        // could pass on short names alone.
        sawLongName |= grid->nameBg->GetNode().Rect()->SizeDelta().x >= 160;
        EXPECT_GE(plate.min.x, card.min.x) << grid->gridData.Name;
        EXPECT_LE(plate.max().x, card.max().x) << grid->gridData.Name;
    }
    EXPECT_TRUE(sawLongName) << "a name of four characters is among the goods";
}

// The purchase panel's day toggles show which one is chosen, and the text above them agrees.
TEST_F(ShopForm, TheChosenDaysShowOnTheTogglesAndInThePanel) {
    UIBuy* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    bus.Fire(this, GoodsChoiceEventArgs::Create(2003, nullptr, false));
    Frames(2);
    UIBuyInfo* panel = shop->m_UIBuyInfo;
    ASSERT_TRUE(panel && panel->GetNode().ActiveSelf());
    auto toggle = [&](int days) {
        return XFinder::FindComponent_DFS<engine::Toggle>(panel->GetNode(), "tgDay" + std::to_string(days));
    };
    // Looks at whether the toggle's mark is really visible, including its parents, and not just at
    // the toggle's stored value.
    auto marked = [&](int days) {
        engine::Toggle* t = toggle(days);
        return t && t->Graphic() && t->Graphic()->ActiveInHierarchy();
    };
    auto timeText = [&] {
        return XFinder::FindComponent_DFS<engine::Text>(panel->GetNode(), "txt_Time")->GetText();
    };
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(7));
    EXPECT_EQ(timeText(), "1天");

    engine::PointerEventData tap;
    toggle(7)->OnPointerClick(tap);
    EXPECT_TRUE(marked(7));
    EXPECT_FALSE(marked(1)) << "one day is no longer shown as chosen";
    EXPECT_EQ(timeText(), "7天");
    // The longest choice is worded as a year, so 365 does not read as a number of days.
    toggle(365)->OnPointerClick(tap);
    EXPECT_EQ(timeText(), "1年");

    // The same panel object is closed and shown again while 365 is chosen, so the choice must be
    // reset on opening.
    panel->OnBtnClose();
    bus.Fire(this, GoodsChoiceEventArgs::Create(2003, nullptr, false));
    Frames(2);
    EXPECT_TRUE(marked(1)) << "a panel opened again starts at one day";
    EXPECT_FALSE(marked(365));
    EXPECT_EQ(timeText(), "1天");
}

// Going to the fire offering and back is one worship: the hall is not cleared, the lamp grids keep
// their time, and the gift grids show the units left after one was used on the fire offering.
TEST_F(ShopForm, ARoundTripToTheFireOfferingKeepsTheWorship) {
    // Three days in seconds, 259200, set before the opening so that the lamp tab has a lit lamp to
    // show.
    user.GetGoods() = {{1001, "福寿长明灯", 3 * 86400, 0, 0, 0}};
    UIBuy* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    user.ZPitems[1] = {{3001, 2}};
    shop->GetItemInfo(1);
    shop->GetItemInfo(3);
    Frames(3);
    ASSERT_FALSE(user.LampGrids.empty());
    // The lamp and gift pointers are kept across the whole trip, so the test also relies on these
    // grids not being rebuilt.
    LampGrid* lamp = user.LampGrids[0];
    const int before = lamp->GetTime();
    EXPECT_EQ(before, 3 * 86400);
    auto* gift = GoodsPar(*shop, 3)->Child(0)->GetComponent<GoodsGrid>();
    ASSERT_TRUE(gift && gift->IsZP());
    EXPECT_EQ(gift->txtCount->GetText(), "x2");

    shop->OnBtnFireDown();
    Frames(3);
    auto* fire = UIExtension::GetUIForm<UIFirePuja>(ui, UIFormId::FirePujaUI);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(user.FindItemByID(3001).num, 1) << "a unit used on the fire offering";
    fire->Back();
    Frames(3);
    ASSERT_EQ(UIExtension::GetUIForm<UIBuy>(ui, UIFormId::BuyUI), shop);
    EXPECT_EQ(hall.leftWorship, 0);
    // Two seconds of tolerance allow for the lamp burning down meanwhile; adding the time again
    // would give about 518400.
    EXPECT_NEAR(lamp->GetTime(), before, 2) << "the lamp's time is not added again";
    EXPECT_EQ(gift->txtCount->GetText(), "x1");

    shop->Close();
    Frames(2);
    EXPECT_EQ(hall.leftWorship, 1) << "leaving the shop otherwise ends the worship";
}

}  // namespace
}  // namespace hall
