/*
 * Drives the activity screen against a test server and reads the result back from its widgets. The
 * constructor registers an answer for the activity list, the reward levels and the claim; a test
 * can register another for the same path, which then replaces the first, so that has to happen
 * before the request it is meant for. Open, Select and Close each advance the game far enough for
 * their effect to be visible, and the checks follow directly. What the screen asked is judged by
 * counting the requests the server saw.
 */
#include <gtest/gtest.h>

#include "AccountScreensFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/UIActivity.h"
#include "screens/home/UIRechargeGoodsItem.h"
#include "screens/home/UIRechargeGrid.h"
#include "screens/home/UITypeListGrid.h"

namespace hall {
namespace {

constexpr const char* kActivities = "/game/activity/type/list";
constexpr const char* kLevels = "/game/worth/list";
constexpr const char* kReceive = "/game/worth/receive";

// The key decides what a tab shows: FIRSTCHARGE brings the description picture with the charge
// button, COUNTCHARGE the reward levels, and a key such as HOLIDAY the picture alone. It also
// serves as the id, so entries of one list need different keys.
nlohmann::json Activity(const std::string& key, const std::string& name, const std::string& desc) {
    return {{"id", key}, {"activityKey", key}, {"name", name}, {"descUrl", desc}, {"isPopout", false}};
}

// The status picks the widgets of a level: 0 progress and recharge button, 1 progress and claim
// button, 2 the finished mark. It is passed separately from the amounts, so a caller has to keep
// recharged, money and status consistent itself.
nlohmann::json Level(const std::string& id, int money, int worth, int recharged, int status,
                     nlohmann::json gifts) {
    return {{"id", id},         {"money", money}, {"worth", worth},      {"rechargeMoney", recharged},
            {"status", status}, {"list", gifts},  {"name", "礼包" + id}, {"img", ""}};
}

class UIActivityTest : public testing::AccountScreensFixture {
protected:
    // The pictures are registered before the answers because their addresses are written into the
    // JSON. The bag gets an entry as well, since the recharge buttons lead there.
    UIActivityTest() {
        Row(109, "UIActivity", "Pop");
        StandIn(203, "UIBag", "Pop");
        description = Picture("desc.png", 60, 90);
        Answer(kActivities, nlohmann::json::array({Activity("FIRSTCHARGE", "首充礼包", description),
                                                   Activity("COUNTCHARGE", "累计充值", description)}));
        const std::string gift = Picture("gift.png", 20, 24);
        // One level per status, all with 30 recharged: 30 of 100 is unreached, 30 of 30 can be
        // claimed, and the goal of 10 is already claimed. The gifts cover the edge cases too: one
        // with a picture, one without an img key, and an empty list.
        Answer(kLevels,
               nlohmann::json::array(
                   {Level("7", 100, 60, 30, 0, {{{"itemNum", 3}, {"name", "全猪"}, {"img", gift}}}),
                    Level("8", 30, 20, 30, 1, nlohmann::json::array({{{"itemNum", 1}, {"name", "苹果"}}})),
                    Level("9", 10, 5, 30, 2, nlohmann::json::array())}));
        Answer(kReceive, "领取成功");
    }
    // Empty user data opens the list, an activity item opens its advertisement. The frames let the
    // form come up and Settle lets its answers arrive. The result is looked up by form id and can
    // be null, so callers assert it first.
    UIActivity* Open(std::any userData = {}) {
        UIExtension::OpenUIForm(ui, UIFormId::ActivityUI, std::move(userData));
        Frames(3);
        Settle();
        return UIExtension::GetUIForm<UIActivity>(ui, UIFormId::ActivityUI);
    }
    // Calls the close handler directly and gives the form two frames to go. The screen object
    // outlives this: a test reads its level list afterwards.
    void Close(UIActivity& screen) {
        screen.OnBtnClose();
        Frames(2);
    }
    // Presses the real button of the tab, so the click wiring is tested too; at() throws for a tab
    // that was not built. Settling afterwards matters for the reward tab, whose levels come from
    // the server.
    void Select(UIActivity& screen, size_t tab) {
        screen.uITypeLists.at(tab)->GetNode().GetComponent<engine::Button>()->Press();
        Settle();
    }
    static float Height(const engine::Component* c) { return c->GetNode().Rect()->SizeDelta().y; }
    // Reads the nodes under the parent instead of the screen's own list, so leftover or doubled
    // levels are seen even when that list looks right. A child without the component gives a null
    // entry.
    static std::vector<UIRechargeGrid*> Shown(UIActivity& screen) {
        std::vector<UIRechargeGrid*> shown;
        for (size_t i = 0; i < screen.parRecharge->ChildCount(); ++i) {
            shown.push_back(screen.parRecharge->Child(i)->GetComponent<UIRechargeGrid>());
        }
        return shown;
    }

    // Address of the 60 x 90 description picture, kept so that a test can build its own activity
    // list with it.
    std::string description;
};

// What the code shows on a condition starts hidden; a second visit sees the layout's defaults.
TEST_F(UIActivityTest, TheLayoutCarriesEveryElementAndTheTemplatesTheirWidgets) {
    // No activity: nothing selected, so the screen shows the layout as it is.
    Answer(kActivities, nlohmann::json::array());
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Untyped pointers let widgets of different classes share one array; only their presence is
    // checked here.
    const void* elements[] = {screen->typePar,        screen->btnClose,
                              screen->btnCharge,      screen->imgContent,
                              screen->homePop,        screen->mainBg,
                              screen->imgHomeContent, screen->btnHomeClose,
                              screen->btnHomeCharge,  screen->tracumulativeRecharge,
                              screen->parRecharge};
    for (const void* element : elements) {
        EXPECT_NE(element, nullptr);
    }
    EXPECT_TRUE(Hidden(screen->imgContent));
    EXPECT_TRUE(Hidden(screen->btnCharge));
    EXPECT_TRUE(Hidden(screen->tracumulativeRecharge));
    PicturesLoad(screen->GetNode());

    auto tab = Template("UITypeListGrid");
    ASSERT_TRUE(tab);
    auto* grid = tab->GetComponent<UITypeListGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->txtShow, nullptr);
    EXPECT_TRUE(Hidden(grid->tgMask));

    auto levelRoot = Template("UIRechargeGrid");
    ASSERT_TRUE(levelRoot);
    auto* level = levelRoot->GetComponent<UIRechargeGrid>();
    ASSERT_NE(level, nullptr);
    // Found by node name, so a node renamed in the layout fails with that name in the message.
    for (const char* name : {"txtId", "txtTitle", "content", "txtSchedule"}) {
        EXPECT_NE(XFinder::FindNode(*levelRoot, name), nullptr) << name;
    }
    // The status of a level switches these on. One left visible in the layout could show beside
    // the one that belongs to the status.
    for (const char* name : {"btn0", "btn1", "over"}) {
        EXPECT_TRUE(Hidden(XFinder::FindNode(*levelRoot, name))) << name;
    }
    PicturesLoad(*levelRoot);

    auto gift = Template("UIRechargeGoodsItem");
    ASSERT_TRUE(gift);
    EXPECT_NE(gift->GetComponent<UIRechargeGoodsItem>(), nullptr);
    for (const char* name : {"txtName", "txtCount", "imgGoods"}) {
        EXPECT_NE(XFinder::FindNode(*gift, name), nullptr) << name;
    }
}

// Opens the screen twice: the tabs of the first visit have to be reused, the selection has to go
// back to the first tab, and the activity list must not be asked for again.
TEST_F(UIActivityTest, TabsAreBuiltOnceAndEachOpeningSelectsTheFirst) {
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->uITypeLists.size(), 2u);
    // These references are used up to the closing; after the second Open the tabs are reached
    // through the screen again.
    UITypeListGrid& first = *screen->uITypeLists[0];
    UITypeListGrid& second = *screen->uITypeLists[1];
    ASSERT_TRUE(first.tgMask && first.txtShow);
    // Guards the height checks below: with equal heights they could not tell a selected tab from
    // an unselected one.
    EXPECT_GT(first.Ghegiht, first.Cheight) << "the highlight is taller than the tab";
    EXPECT_TRUE(first.tgMask->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(&first), first.Ghegiht);
    // Selection is visible in three ways that have to change together: the mask, the height and
    // the colour tag around the name, black when selected and white otherwise.
    EXPECT_EQ(first.txtShow->GetText(), "<color=black>首充礼包</color>");
    EXPECT_FALSE(second.tgMask->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(&second), second.Cheight);
    EXPECT_EQ(second.txtShow->GetText(), "<color=white>累计充值</color>");
    // The description picture at its own size, and the first recharge's button.
    ASSERT_TRUE(Until([&] { return Active(screen->imgContent); }));
    EXPECT_NE(screen->imgContent->Texture(), nullptr);
    EXPECT_EQ(screen->imgContent->GetNode().Rect()->SizeDelta(), glm::vec2(60, 90));
    EXPECT_TRUE(Active(screen->btnCharge));
    EXPECT_TRUE(Active(screen->mainBg));
    EXPECT_FALSE(Active(screen->homePop));

    // The second tab is COUNTCHARGE, so the picture and the button of the first have to disappear,
    // and the first tab has to return to its small height and white text.
    Select(*screen, 1);
    EXPECT_FALSE(Active(screen->imgContent));
    EXPECT_FALSE(Active(screen->btnCharge));
    EXPECT_EQ(first.txtShow->GetText(), "<color=white>首充礼包</color>");
    EXPECT_FLOAT_EQ(Height(&first), first.Cheight);

    Close(*screen);
    EXPECT_TRUE(screen->uIRechargeGrids.empty()) << "the levels go with the closing";
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->uITypeLists.size(), 2u);
    EXPECT_TRUE(screen->uITypeLists[0]->tgMask->ActiveSelf());
    EXPECT_FALSE(Active(screen->tracumulativeRecharge));
    // Still one request after two openings: the second visit worked from the tabs already built.
    EXPECT_EQ(Count(kActivities), 1u);
}

TEST_F(UIActivityTest, WithoutAFirstRechargeThereIsNoChargeButton) {
    // Replaced before the first Open, because the tabs are built then and kept. With COUNTCHARGE
    // in front, the opening selects a tab that has no charge button either.
    Answer(kActivities, nlohmann::json::array({Activity("COUNTCHARGE", "累计充值", description),
                                               Activity("HOLIDAY", "清明追思", description)}));
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->uITypeLists.size(), 2u);
    EXPECT_FALSE(Active(screen->btnCharge));
    // HOLIDAY shares the picture with the first recharge but not its button, so the button has to
    // depend on the key and not on the picture being shown.
    Select(*screen, 1);
    EXPECT_TRUE(Active(screen->imgContent));
    EXPECT_FALSE(Active(screen->btnCharge));
}

TEST_F(UIActivityTest, RewardLevelsShowGoalProgressAndTheButtonOfTheirStatus) {
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    Select(*screen, 1);
    ASSERT_TRUE(Active(screen->tracumulativeRecharge));
    const auto levels = Shown(*screen);
    ASSERT_EQ(levels.size(), 3u);
    // Same levels in the same order: the screen's list and the nodes under the parent must not
    // drift apart.
    EXPECT_EQ(screen->uIRechargeGrids, levels);
    // Expected state of one level: its number, then whether progress, claim button, recharge
    // button and finished mark are visible.
    struct Case {
        const char* number;
        bool schedule;
        bool claim;
        bool recharge;
        bool over;
    };
    const Case cases[] = {
        {"1", true, false, true, false}, {"2", true, true, false, false}, {"3", false, false, false, true}};
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(levels[i], nullptr);
        // The number is the position counted from one, not the id: the level with id 7 shows 1.
        EXPECT_EQ(levels[i]->txtId->GetText(), cases[i].number);
        EXPECT_EQ(Active(levels[i]->txtSchedule), cases[i].schedule);
        EXPECT_EQ(Active(levels[i]->btn0), cases[i].claim);
        EXPECT_EQ(Active(levels[i]->btn1), cases[i].recharge);
        EXPECT_EQ(Active(levels[i]->traover), cases[i].over);
    }
    // Goal and worth both come from the answer: money 100 and worth 60.
    EXPECT_EQ(levels[0]->txtTitle->GetText(), "累计充值满100元，赠送礼包价值60 思念币");
    EXPECT_EQ(levels[0]->txtSchedule->GetText(), "进度:\t<color=red>30/100</color>");
    // The gifts: name, count and the picture at its own size; a gift without picture shows none.
    ASSERT_TRUE(Until([&] {
        // Gift items and their pictures arrive after the levels, so this waits for one item in
        // each of the first two levels and for the first picture. The children are counted before
        // Child(0) is used.
        return levels[0]->content->ChildCount() == 1 && levels[1]->content->ChildCount() == 1 &&
               levels[0]->content->Child(0)->GetComponent<UIRechargeGoodsItem>()->imgGoods->Texture();
    }));
    auto* pig = levels[0]->content->Child(0)->GetComponent<UIRechargeGoodsItem>();
    EXPECT_EQ(pig->txtName->GetText(), "全猪");
    EXPECT_EQ(pig->txtCount->GetText(), "x3");
    EXPECT_EQ(pig->imgGoods->GetNode().Rect()->SizeDelta(), glm::vec2(20, 24));
    auto* apple = levels[1]->content->Child(0)->GetComponent<UIRechargeGoodsItem>();
    EXPECT_EQ(apple->txtCount->GetText(), "x1");
    // The apple came without an img key, so its name and count show but no texture is set.
    EXPECT_EQ(apple->imgGoods->Texture(), nullptr);
    EXPECT_EQ(levels[2]->content->ChildCount(), 0u);
}

// The first two presses put two requests on their way together, so two answers arrive for one tab.
// Adding the levels of both would give six instead of three.
TEST_F(UIActivityTest, TheRewardTabChosenTwiceShowsItsLevelsOnce) {
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Twice before any answer, then once more after them.
    auto* reward = screen->uITypeLists[1]->GetNode().GetComponent<engine::Button>();
    reward->Press();
    reward->Press();
    Settle();
    EXPECT_EQ(Shown(*screen).size(), 3u);
    Select(*screen, 1);
    EXPECT_EQ(Shown(*screen).size(), 3u);
    EXPECT_EQ(screen->uIRechargeGrids.size(), 3u);
    // Two early presses and one later selection make three requests, so the single set of levels
    // comes from replacing the old ones, not from skipping the fetch.
    EXPECT_EQ(Count(kLevels), 3u) << "the levels are fetched at every selection";
}

// The refusal is tried first, since a successful claim hides the button that the second attempt
// needs.
TEST_F(UIActivityTest, ClaimingAReachedLevelMarksItOverAndARefusalChangesNothing) {
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    Select(*screen, 1);
    // Index 1 is the level with id 8 and status 1, the one whose claim button shows.
    UIRechargeGrid* reached = Shown(*screen).at(1);
    Answer(kReceive, nullptr, false, "奖励已领取");
    reached->btn0->Press();
    Settle();
    EXPECT_FALSE(Active(reached->traover));
    EXPECT_TRUE(Active(reached->btn0));
    const auto toasts = HostCalls("CallTocast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(std::get<std::string>(toasts[0].args[0]), "奖励已领取");

    Answer(kReceive, "领取成功");
    reached->btn0->Press();
    Settle();
    EXPECT_TRUE(Active(reached->traover));
    EXPECT_FALSE(Active(reached->txtSchedule));
    EXPECT_FALSE(Active(reached->btn0)) << "a claimed level offers no second claim";
    size_t withId = 0;
    for (const auto& request : server.Seen()) {
        // Adds one for a claim request that carries id 8. The count() test has to stand before
        // find(), whose result is dereferenced.
        withId += request.Path == kReceive && request.Params.count("id") &&
                  request.Params.find("id")->second == "8";
    }
    // The refused and the accepted claim both went out with the id of the level.
    EXPECT_EQ(withId, 2u);
}

TEST_F(UIActivityTest, RechargeButtonsOpenTheBagInsteadOfTheActivities) {
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    Select(*screen, 1);
    // Level 0 has not reached its goal, so its btn1 is the recharge button.
    Shown(*screen).at(0)->btn1->Press();
    Frames(3);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::ActivityUI), nullptr);
    EXPECT_NE(UIExtension::GetUIForm(ui, UIFormId::BagUI), nullptr);
    // Touches go back to the hall as the activities close; the bag holds them itself.
    EXPECT_EQ(camera, (std::vector<bool>{false, true}));
}

// The same form is opened once per picture and left by a different button each time, so both ways
// out are tested. The second pass also shows that nothing of the failed picture stays behind.
TEST_F(UIActivityTest, AnAdvertisementShowsWithItsButtonsEvenWithoutItsPicture) {
    struct Case {
        std::string picture;
        bool loaded;
    };
    for (const Case& c :
         {Case{server.Url("/pictures/missing.png"), false}, Case{Picture("ad.png", 96, 54), true}}) {
        SCOPED_TRACE(c.picture);
        // Travels to the screen inside std::any, which can be read back only as exactly this type.
        TypeListResultItem advertised;
        advertised.activityKey = "FIRSTCHARGE";
        advertised.isPopout = true;
        advertised.popoutImg = c.picture;
        UIActivity* screen = Open(advertised);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Until([&] { return Active(screen->homePop); }));
        EXPECT_FALSE(Active(screen->mainBg));
        EXPECT_TRUE(Active(screen->btnHomeClose));
        EXPECT_TRUE(Active(screen->btnHomeCharge));
        // The panel and its buttons do not wait for the picture: it is shown if it loaded, and
        // otherwise stays hidden while the rest remains usable.
        EXPECT_EQ(screen->imgHomeContent->Texture() != nullptr, c.loaded);
        EXPECT_EQ(Active(screen->imgHomeContent), c.loaded) << "no empty picture over the panel";
        if (c.loaded) {
            EXPECT_EQ(screen->imgHomeContent->GetNode().Rect()->SizeDelta(), glm::vec2(96, 54));
            screen->btnHomeCharge->Press();
            Frames(3);
            EXPECT_NE(UIExtension::GetUIForm(ui, UIFormId::BagUI), nullptr);
        } else {
            screen->btnHomeClose->Press();
            Frames(2);
        }
        EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::ActivityUI), nullptr);
    }
    // Opened again without an activity: the list, not the advertisement.
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Active(screen->homePop));
    EXPECT_TRUE(Active(screen->mainBg));
}

// With no tabs nothing is selected, so neither content area appears and the levels are not
// requested. Closing and opening again has to work in that state too.
TEST_F(UIActivityTest, AnEmptyActivityListGivesNoTabs) {
    Answer(kActivities, nlohmann::json::array());
    UIActivity* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->uITypeLists.empty());
    EXPECT_EQ(screen->typePar->ChildCount(), 0u);
    EXPECT_FALSE(Active(screen->imgContent));
    EXPECT_FALSE(Active(screen->tracumulativeRecharge));
    EXPECT_EQ(Count(kLevels), 0u);
    Close(*screen);
    EXPECT_NE(Open(), nullptr);
}

}  // namespace
}  // namespace hall
