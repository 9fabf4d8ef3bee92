/*
 * Runs the main hall screen with its worship feed against a loopback server and checks both views
 * of the feed: the small ticker, which adds a line every three seconds, and the full list, which
 * loads further pages on a pull. A test fills pages before it opens the screen, because the feed
 * asks for its first page then. Taps travel as events on the bus or as requests, so the tests
 * advance frames or wait for a condition before they look. Several tests end with the switch from
 * the main screen to the shop.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/XWebRequest.h"
#include "core/Const.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "integration/LoopbackHomeFixture.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"
#include "screens/home/UIMain.h"
#include "screens/worship/TextNameClickEventArgs.h"
#include "screens/worship/WorshipGrid.h"
#include "screens/worship/WorshipListShow.h"
#include "ui/ScrollviewListener.h"
#include "ui/TextClickEventArgs.h"
#include "ui/Text_Link.h"

namespace hall {
namespace {

constexpr const char* kMessages = "/game/group/tablet/worship/message";
constexpr const char* kGetById = "/game/group/tablet/getById";
constexpr const char* kGroupAdd = "/game/group/tablet/add";

// The two flags are independent: isClick decides whether a tap on the name is passed on, isMyself
// marks the user's own line. The user id is derived from the name, 乙 giving u-乙, so a test can
// tell whose name was tapped.
nlohmann::json Message(const std::string& name, std::vector<std::string> tablets, bool isClick = true,
                       bool isMyself = false) {
    return {{"name", name},         {"tabletNames", tablets}, {"itemName", "鲜花"},
            {"isMyself", isMyself}, {"groupTabletId", "g-7"}, {"isClick", isClick},
            {"userId", "u-" + name}};
}

// The main hall screen and its feed against a loopback backend whose worship pages the test sets.
class WorshipFeedTest : public testing::LoopbackHomeFixture {
protected:
    WorshipFeedTest() {
        StandIn(105, "UIBuy", "Main");
        // Reads pages at the moment of the request, so a test sets them after construction and
        // still gets them served.
        server.On(kMessages, [this](const test::SeenRequest& r) {
            const int page = std::stoi(r.Params.find("pageIndex")->second);
            nlohmann::json records = nlohmann::json::array();
            // Page numbers start at one. With two pages, index 2 gives pages[1] and index 3 gives
            // no records, while the reported page count stays 2.
            if (page >= 1 && page <= static_cast<int>(pages.size())) {
                records = pages[static_cast<size_t>(page - 1)];
            }
            return test::Reply{200, Envelope({{"records", records}, {"pages", pages.size()}})};
        });
        // Gives g-7 whatever id is asked for, so a test that cares about the id has to look at the
        // request itself.
        server.On(
            kGetById,
            test::Reply{200, Envelope({{"groupTabletId", "g-7"}, {"tabletItems", nlohmann::json::array()}})});
        // Three tablets in the answer, which is what the hall later builds its worship row from.
        server.On(kGroupAdd, test::Reply{200, Envelope({{"groupTabletId", "g-new"},
                                                        {"tabletItems",
                                                         {{{"tabletId", "a"}, {"name", "李公"}},
                                                          {{"tabletId", "b"}, {"name", "李母"}},
                                                          {{"tabletId", "c"}, {"name", "李祖"}}}}})});
        SetUser(1);
    }
    // Uses EXPECT because ASSERT cannot leave a function that returns a value. The result can
    // therefore be null, and callers have to assert it before going on.
    UIMain* OpenMain() {
        UIMain* main = OpenForm<UIMain>(UIFormId::MainUI, "UIMain");
        EXPECT_NE(main, nullptr);
        EXPECT_NE(main ? main->itemBase : nullptr, nullptr);
        return main;
    }
    // Advances game time by seconds, in frames of 0.1 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10 + 0.5f)); }
    // Skips children that are not lines or have no text, so the result can be shorter than the
    // number of children; comparing both shows that each child is a proper line.
    static std::vector<std::string> LineTexts(const engine::Node& parent) {
        std::vector<std::string> texts;
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            if (auto* line = parent.Child(i)->GetComponent<WorshipGrid>(); line && line->txtShow) {
                texts.push_back(line->txtShow->GetText());
            }
        }
        return texts;
    }

    // One entry per page, holding the records of that page; the number of entries is the page
    // count the server reports.
    std::vector<nlohmann::json> pages;
};

// One page without records still reports a page count of 1, so the feed knows that the answer came
// and was empty.
TEST_F(WorshipFeedTest, WithoutMessagesTheTickerWaitsAndShowsNothing) {
    pages = {nlohmann::json::array()};
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    WorshipListShow& feed = *main->itemBase;
    ASSERT_TRUE(Until([&] { return Count(kMessages) == 1 && feed.paging.Pagemax == 1; }));
    // Long enough for three beats of the ticker. It has to keep running without a line to show,
    // not end, which the last check confirms.
    Seconds(10);
    EXPECT_EQ(feed.litlePar->ChildCount(), 0u);
    EXPECT_TRUE(feed.coShowGrid.has_value());
}

// What the user sees of a line's background: the tint times the picture's mean colour.
glm::vec3 SeenColour(const engine::Image& img) {
    const engine::Color& tint = img.GetColor();
    glm::vec3 mean(0);
    const auto& sprite = img.GetSprite();
    // Without a picture the tint alone is what can be seen.
    if (!sprite || !sprite->texture) {
        return glm::vec3(tint.r, tint.g, tint.b);
    }
    // Four bytes per pixel, red, green, blue and alpha. Colours are weighted by alpha so that
    // transparent corners do not count: an opaque pixel of red 200 beside a fully transparent one
    // gives 200/255, not half of it.
    const auto pixels = sprite->texture->Pixels();
    double weight = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const double a = pixels[i + 3] / 255.0;
        mean += glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) * static_cast<float>(a / 255.0);
        weight += a;
    }
    // A fully transparent picture has no weight to divide by and leaves the mean at black.
    if (weight > 0) {
        mean /= static_cast<float>(weight);
    }
    return mean * glm::vec3(tint.r, tint.g, tint.b);
}

// One's own lines stand out from the others'; the full list stays on the screen.
TEST_F(WorshipFeedTest, OwnLinesStandOutAndTheFullListFitsTheScreen) {
    pages = {nlohmann::json::array({Message("甲", {"李公"}), Message("乙", {"李公"}, true, true)})};
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    WorshipListShow& feed = *main->itemBase;
    // Messages, line template and the two line pictures load separately, so all are awaited before
    // the full list is opened; a line built without its picture would be measured by its tint
    // alone.
    ASSERT_TRUE(Until([&] { return feed.LittleworshipMsgs.size() == 2 && feed.WorshipGridPerfab; }));
    ASSERT_TRUE(Until([&] { return feed.sprs.size() == 2 && feed.sprs[0] && feed.sprs[1]; }))
        << "both line pictures load";
    feed.OnBtnFull();
    ASSERT_TRUE(Until([&] { return feed.FullGridPar->ChildCount() == 2; }));
    // Children follow the order of the messages: index 0 is the other person's line, index 1 the
    // user's own.
    auto colour = [&](size_t i) {
        return SeenColour(*feed.FullGridPar->Child(i)->GetComponent<WorshipGrid>()->img);
    };
    const glm::vec3 other = colour(0);
    const glm::vec3 own = colour(1);
    // Distance between the two colours with channels from 0 to 1, so a difference of 0.15 is asked
    // for over all three channels together.
    EXPECT_GT(glm::length(own - other), 0.15f) << "own line " << own.r << "," << own.g << "," << own.b
                                               << " other " << other.r << "," << other.g << "," << other.b;

    // The layouts' 1920 x 1080 reference canvas, around the form's centre.
    const glm::vec2 centre = main->GetNode().Rect()->WorldRect().center();
    const engine::UIRect list = feed.Full->Rect()->WorldRect();
    // 540 is half of the 1080 canvas height: the list may reach from 540 below the centre to 540
    // above it.
    EXPECT_GE(list.min.y, centre.y - 540) << "the list's bottom is on the screen";
    EXPECT_LE(list.max().y, centre.y + 540);

    // The caption takes a tap, and the tap goes to the feed (it switches the view), not to the hall.
    engine::Node* title = XFinder::FindNode(feed.GetNode(), "title");
    ASSERT_NE(title, nullptr);
    auto* plate = title->GetComponent<engine::Image>();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->RaycastTarget()) << "the caption lets the tap through to the hall";
    // Looking for a click handler from the caption upwards has to end at the feed; a handler
    // further up would take the tap away from it.
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(title), &feed.GetNode());
}

TEST_F(WorshipFeedTest, TwoMessagesAlternateOnFourLines) {
    pages = {nlohmann::json::array({Message("甲", {"李公"}), Message("乙", {"李公", "李母"}, true, true)})};
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    WorshipListShow& feed = *main->itemBase;
    ASSERT_TRUE(Answered([&] { return feed.LittleworshipMsgs.size() == 2 && feed.WorshipGridPerfab; }));
    // Nothing before the first pause is over.
    EXPECT_EQ(feed.litlePar->ChildCount(), 0u);
    // Rounds to 31 frames, a little past the first pause of three seconds, so the check does not
    // sit on the edge of the beat.
    Seconds(3.05f);
    ASSERT_EQ(feed.worshipGrids.size(), 1u);
    // Three more beats bring the ticker to its four lines. With two messages the choice wraps
    // around: 甲, 乙, 甲, 乙.
    Seconds(9);
    ASSERT_EQ(feed.worshipGrids.size(), 4u);
    std::vector<std::string> byLine;
    for (WorshipGrid* line : feed.worshipGrids) {
        byLine.push_back(line->cMsgRecodrsItem.name);
    }
    EXPECT_EQ(byLine, (std::vector<std::string>{"甲", "乙", "甲", "乙"}));
    // The link names name and pw are what a tap hands to DealTextClick. Each tablet name is
    // followed by a comma, the last one included.
    EXPECT_EQ(
        feed.worshipGrids[1]->txtShow->GetText(),
        "<a text=name><color=#ffdd8b>乙</color></a>祭拜了<a text=pw><color=#ff9d7f>李公,李母,</color></a>"
        "<color=#ffffff>鲜花</color>");
    // The fifth beat reuses line 0, moves it to the end and fades line 1 out.
    Seconds(3);
    // Still four: the lines are reused in place in worshipGrids, and only the order of the nodes
    // changes, so index 0 now stands last on screen.
    EXPECT_EQ(feed.worshipGrids.size(), 4u);
    EXPECT_EQ(feed.litlePar->Child(3), &feed.worshipGrids[0]->GetNode());
    EXPECT_EQ(feed.ticker.hideIndex, 1);
    // One second is enough for the fade to finish, so both alphas have reached their end values.
    Seconds(1);
    EXPECT_FLOAT_EQ(feed.worshipGrids[1]->canvasGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(feed.worshipGrids[0]->canvasGroup->Alpha(), 1);
}

TEST_F(WorshipFeedTest, NameClicksOpenTheCardOnlyWhenAllowed) {
    pages = {nlohmann::json::array({Message("甲", {"李公"}, false), Message("乙", {"李公"}, true)})};
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    WorshipListShow& feed = *main->itemBase;
    ASSERT_TRUE(Answered([&] { return feed.LittleworshipMsgs.size() == 2 && feed.WorshipGridPerfab; }));
    // 61 frames, past the second beat, so both messages have a line.
    Seconds(6.05f);
    ASSERT_EQ(feed.worshipGrids.size(), 2u);

    std::vector<std::string> tapped;
    // Listens on the same bus as the screen, so the test sees the event itself whether or not a
    // card opens. The subscription is a local object declared after the list it fills.
    engine::EventSubscription names(
        bus, TextNameClickEventArgs::EventID(), [&](const void*, const engine::GameEventArgs& e) {
            tapped.push_back(static_cast<const TextNameClickEventArgs&>(e).UserID);
        });
    feed.worshipGrids[0]->DealTextClick("name");
    feed.worshipGrids[1]->DealTextClick("name");
    Frames(2);
    EXPECT_EQ(tapped, std::vector<std::string>{"u-乙"});
}

TEST_F(WorshipFeedTest, TabletNamesAlwaysEnterWorshipAtThatGroupTablet) {
    // The name in this message cannot be tapped, yet its tablet link has to work: isClick covers
    // the name alone.
    pages = {nlohmann::json::array({Message("甲", {"李公"}, false)})};
    state.StID = "st-1";
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    WorshipListShow& feed = *main->itemBase;
    ASSERT_TRUE(Answered([&] { return !feed.LittleworshipMsgs.empty() && feed.WorshipGridPerfab; }));
    Seconds(3.05f);
    ASSERT_EQ(feed.worshipGrids.size(), 1u);
    // A tablet selected beforehand makes the clearing visible; without it the count would be zero
    // anyway.
    UISingleGridData picked;
    picked.id = "t1";
    state.AddTabletGrid(picked);

    feed.worshipGrids[0]->DealTextClick("pw");
    ASSERT_TRUE(Until([&] { return state.groupResult.groupTabletId == "g-7"; }));
    // Kept in a variable because the search needs begin and end of the same list, and the iterator
    // is used afterwards.
    const auto seen = server.Seen();
    const auto byId =
        std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.Path == kGetById; });
    ASSERT_NE(byId, seen.end());
    EXPECT_EQ(byId->Params.find("groupTabletId")->second, "g-7");
    EXPECT_EQ(byId->Params.find("stId")->second, "st-1");
    EXPECT_EQ(state.GetTabletGridCount(), 0);
    Frames(3);
    EXPECT_NE(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIBuy.prefab"), nullptr);
    EXPECT_EQ(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIMain.prefab"), nullptr);
}

TEST_F(WorshipFeedTest, PullingOnTheLastPageSendsNothing) {
    pages = {nlohmann::json::array({Message("甲", {"李公"})}),
             nlohmann::json::array({Message("乙", {"李公"})})};
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    WorshipListShow& feed = *main->itemBase;
    // The page count decides whether a pull may ask for more, so it has to be known before the
    // first pull.
    ASSERT_TRUE(Until([&] { return feed.paging.Pagemax == 2 && feed.WorshipGridPerfab; }));

    feed.OnBtnLitle();  // to the full list
    EXPECT_FALSE(feed.isBig);
    // Leaving the ticker stops its coroutine, so no new small lines are added while the full list
    // is open.
    EXPECT_FALSE(feed.coShowGrid.has_value());
    ASSERT_TRUE(Until([&] { return feed.FullGridPar->ChildCount() == 1; }));
    // Called directly in place of a pull on the scroll view. This one moves from page 1 to page 2
    // and adds its line below the first.
    feed.scrollviewListener->callback2();
    ASSERT_TRUE(Until([&] { return feed.FullGridPar->ChildCount() == 2; }));
    EXPECT_EQ(feed.paging.cPage, 2);
    EXPECT_EQ(LineTexts(*feed.FullGridPar).size(), 2u);

    // Page 2 of 2 is loaded, so further pulls must neither send a request nor move cPage past
    // Pagemax. The second that follows gives a wrong request time to show up.
    const size_t asked = Count(kMessages);
    feed.scrollviewListener->callback2();
    feed.scrollviewListener->callback2();
    Seconds(1);
    EXPECT_EQ(Count(kMessages), asked);
    EXPECT_EQ(feed.paging.cPage, feed.paging.Pagemax);
    EXPECT_EQ(feed.FullGridPar->ChildCount(), 2u);

    // A click outside the links goes back to the ticker.
    bus.Fire(nullptr, TextClickEventArgs::Create("click"));
    // The event takes effect as the frames run; afterwards the ticker is visible again and the
    // full list hidden.
    Frames(2);
    EXPECT_TRUE(feed.isBig);
    EXPECT_TRUE(feed.litlePar->ActiveSelf());
    EXPECT_FALSE(feed.Full->ActiveSelf());
}

TEST_F(WorshipFeedTest, ToWorshipMakesTheGroupTabletAndOpensTheShop) {
    // Needed because the new group tablet is also built in the hall, which is checked at the end.
    AddHouse();
    pages = {nlohmann::json::array()};
    state.StID = "st-1";
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    state.TabletsCount = 3;
    // Added as a, b, c but sent as c, a, b: the first stands in the middle, the second to its
    // right and the third to its left. The list ends with a comma.
    for (const char* id : {"a", "b", "c"}) {
        UISingleGridData picked;
        picked.id = id;
        state.AddTabletGrid(picked);
    }
    main->btn_toWorship->Press();
    ASSERT_TRUE(Until([&] { return state.groupResult.groupTabletId == "g-new"; }));
    const auto seen = server.Seen();
    const auto add =
        std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.Path == kGroupAdd; });
    ASSERT_NE(add, seen.end());
    EXPECT_EQ(add->Method, "POST");
    EXPECT_EQ(add->Params.find("ancestralHallId")->second, "hall-1");
    // Left to right in the hall, as the selection row stands.
    EXPECT_EQ(add->Params.find("tabletIds")->second, "c,a,b,");
    EXPECT_EQ(state.GetTabletGridCount(), 0);
    // The hall built the worship row of the new group tablet.
    EXPECT_EQ(state.CHouse->cCenter, 3);
    Frames(3);
    EXPECT_NE(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIBuy.prefab"), nullptr);
    EXPECT_EQ(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIMain.prefab"), nullptr);
}

TEST_F(WorshipFeedTest, RefusedGroupTabletIsToastedAndKeepsTheSelection) {
    pages = {nlohmann::json::array()};
    // The refusal comes inside a reply with HTTP status 200, so it has to be recognised by the
    // success field and not by the status.
    server.On(kGroupAdd, test::Reply{200, R"({"success":false,"message":"牌位已被删除","code":500})"});
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    state.TabletsCount = 1;
    UISingleGridData picked;
    picked.id = "a";
    state.AddTabletGrid(picked);
    main->btn_toWorship->Press();
    // Searches all toasts for the server's message, so another toast that happens to come earlier
    // does not disturb the test.
    const auto refused = [&] {
        for (const auto& call : HostCalls("CallTocast")) {
            if (std::get<std::string>(call.args[0]) == "牌位已被删除") {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(Until(refused));
    // Time in which a wrong switch to the shop would happen; the selection and the main screen
    // have to survive it, so the user can try again.
    Frames(3);
    EXPECT_EQ(state.GetTabletGridCount(), 1);
    EXPECT_TRUE(state.groupResult.groupTabletId.empty());
    EXPECT_NE(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIMain.prefab"), nullptr);
    EXPECT_EQ(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIBuy.prefab"), nullptr);
}

TEST_F(WorshipFeedTest, OpeningRefreshesTheWalletAndATappedNameShowsTheFamilyCard) {
    pages = {nlohmann::json::array()};
    // The opening itself asks for the wallet, so the balance of 88 arrives without a tap.
    server.On("/game/wallet", test::Reply{200, Envelope({{"balance", 88}})});
    server.On("/game/group/tablet/tree/info",
              test::Reply{200, Envelope({{"name", "李四"}, {"sex", 2}, {"mateName", "张三"}})});
    UIMain* main = OpenMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(Until([&] { return state.UserWallet.balance == 88; }));
    EXPECT_FALSE(main->traPop->ActiveSelf());

    bus.Fire(nullptr, TextNameClickEventArgs::Create("u-9"));
    // The card appears only after the server has answered, so its texts can be read as soon as it
    // is active.
    ASSERT_TRUE(Until([&] { return main->traPop->ActiveSelf(); }));
    const auto seen = server.Seen();
    const auto info = std::find_if(seen.begin(), seen.end(),
                                   [](const auto& r) { return r.Path == "/game/group/tablet/tree/info"; });
    ASSERT_NE(info, seen.end());
    EXPECT_EQ(info->Params.find("userId")->second, "u-9");
    EXPECT_EQ(main->txtPopName->GetText(), "<b>李四</b>");
    // The reply has sex 2 and a mate, so the mate's name is shown as that of the husband.
    EXPECT_NE(main->txtPopDes->GetText().find("<b>丈夫姓名:</b>张三\n"), std::string::npos);
    EXPECT_FALSE(main->imgPopRole->GetNode().ActiveInHierarchy())
        << "without a picture the frame's placeholder portrait shows, not a white square";

    // Once the screen is closed, taps on names are no longer its business.
    main->Close();
    Frames(1);
    // Counted one frame after closing, so the same tap that sent a request before can be shown to
    // send none now.
    const size_t asked = server.Seen().size();
    bus.Fire(nullptr, TextNameClickEventArgs::Create("u-9"));
    Frames(3);
    EXPECT_EQ(server.Seen().size(), asked);
}

}  // namespace
}  // namespace hall
