/*
 * Exercises the tablet panel: its paged list with search, the row of chosen tablets, the history
 * in two types, deletion, and the way into the shop. Requests go to a loopback server whose
 * handlers read the fixture's pages, history and delete answer when a request arrives, so a test
 * changes the backend by assigning fields. Presses and pulls only start the work; Requests, Settle
 * or Frames must pump before results are read. The selection lives in the shared state, not in the
 * panel, so tests check both the rows and the state's count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Const.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "integration/LoopbackHomeFixture.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"
#include "screens/tablets/TabletUI.h"
#include "screens/tablets/TabletsComponents.h"
#include "ui/ScrollviewListener.h"
#include "ui/UIBtn.h"
#include "ui/UIPopup.h"

namespace hall {
namespace {

using Json = nlohmann::json;

constexpr const char* kSingleList = "/game/v2/memorial/tablet/single/list";
constexpr const char* kGroupList = "/game/group/tablet/list";
constexpr const char* kGroupAdd = "/game/group/tablet/add";
constexpr const char* kGetById = "/game/group/tablet/getById";
constexpr const char* kDeleteTablet = "/game/memorial/tablet/delete/tablet";
constexpr const char* kDeleteGroup = "/game/group/tablet/delete";

// The key isDeleted carries whether the viewer may delete the tablet, not whether it is gone; the
// row's delete button follows it.
Json Tablet(const std::string& id, const std::string& name, bool mayDelete = true) {
    return {{"id", id}, {"name", name}, {"isDeleted", mayDelete}, {"relation", "祖父"}};
}

// The tablet panel from the shipped layouts against a loopback backend whose pages the test sets.
class TabletPanelTest : public testing::LoopbackHomeFixture {
protected:
    TabletPanelTest() {
        RegisterTabletsComponents(registry);
        Row(110, "TabletUI", "Main");
        StandIn(105, "UIBuy", "Main");
        // Pages count from 1, so page 2 reads listPages[1]. A page outside the vector gives empty
        // records instead of failing. The page count is reported from a separate field, so it can
        // disagree with the pages really held, as the case with 0 pages needs.
        server.On(kSingleList, [this](const test::SeenRequest& r) {
            const int page = std::stoi(r.Params.find("pageIndex")->second);
            Json records = Json::array();
            if (page >= 1 && page <= static_cast<int>(listPages.size())) {
                records = listPages[static_cast<size_t>(page - 1)];
            }
            return test::Reply{200, Envelope({{"records", records}, {"pages", listPagesReported}})};
        });
        // The same groups come back for either type and any page, so tests tell the types apart by
        // the parameters sent, not by the rows.
        server.On(kGroupList, [this](const test::SeenRequest&) {
            return test::Reply{200, Envelope({{"records", history}, {"pages", 1}})};
        });
        server.On(kGroupAdd, test::Reply{200, Envelope({{"groupTabletId", "g-new"}})});
        // Echoes the id it was asked for. When the state later holds g-new, that id has travelled
        // from the add answer through this request.
        server.On(kGetById, [](const test::SeenRequest& r) {
            return test::Reply{200, Envelope({{"groupTabletId", r.Params.find("groupTabletId")->second},
                                              {"tabletItems", {{{"tabletId", "a"}, {"name", "陈公"}}}}})};
        });
        // Both kinds of deletion share one answer, read at request time, so a refusal can be
        // turned into a success within a test.
        server.On(kDeleteTablet, [this](const test::SeenRequest&) { return test::Reply{200, deleteAnswer}; });
        server.On(kDeleteGroup, [this](const test::SeenRequest&) { return test::Reply{200, deleteAnswer}; });
        SetUser(1);
        // Set before any panel opens, because the first list request already sends it as stId.
        state.StID = "st-1";
    }
    static std::string Param(const test::SeenRequest& r, const std::string& key) {
        auto it = r.Params.find(key);
        return it == r.Params.end() ? "<none>" : it->second;
    }
    // Frames until the number of requests to path reaches n, then a few more for the rows.
    bool Requests(const std::string& path, size_t n) {
        // The count covers the whole test, so repeats need a higher n. With n = 0 it is met at
        // once and only the in-flight condition is left, which is what Settle relies on.
        const bool reached = Until([&] { return Seen(path).size() >= n && client.InFlight() == 0; });
        // Runs after a failed wait as well. The extra polls and frames let rows be built and
        // removed ones disappear.
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            client.Poll();
        }
        return reached;
    }
    // Whatever was sent has been answered and handled.
    void Settle() { Requests("", 0); }
    TabletUI* Open() {
        TabletUI* panel = OpenForm<TabletUI>(UIFormId::TabletUI, "TabletUI");
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // The rows standing under a container (not those going at the end of the frame).
    template <class Row>
    static std::vector<Row*> Rows(engine::Node* par) {
        // Rows keep the order of the children, so an index here is the position on screen. A child
        // without the component stays in as nullptr, so that counts and positions still match.
        std::vector<Row*> rows;
        for (size_t i = 0; par && i < par->ChildCount(); ++i) {
            if (!par->Child(i)->IsDestroyed()) {
                rows.push_back(par->Child(i)->GetComponent<Row>());
            }
        }
        return rows;
    }
    // Works for row types that have singleData, which are the list and the choice rows; the
    // history rows are looked at through Rows.
    template <class Row>
    static std::vector<std::string> RowIds(engine::Node* par) {
        std::vector<std::string> ids;
        for (Row* row : Rows<Row>(par)) {
            ids.push_back(row ? row->singleData.id : "<no row>");
        }
        return ids;
    }
    // Answers the confirmation popup.
    void Confirm(bool ok) {
        // The popup takes some frames to open after the delete button is pressed, so callers pump
        // first. If it is not there, the assertion ends this helper but not the test.
        auto* popup = dynamic_cast<UIPopup*>(ui.GetUIForm("Assets/GameMain/Perfabs/UI/Popup.prefab"));
        ASSERT_NE(popup, nullptr);
        (ok ? popup->btnOK : popup->btnCancel)->Press();
        Frames(2);
    }
    // Passes a null tab on as nullptr; the callers press the result directly, so the tab must
    // exist.
    static engine::Button* ButtonOfTab(UIBtn* tab) {
        return tab ? tab->GetNode().GetComponent<engine::Button>() : nullptr;
    }
    // Calls the listener's callback itself instead of moving the scroll view, so it works whatever
    // the height of the rows. It only starts a request; the caller pumps.
    void PullForMore(ScrollviewListener* view) {
        ASSERT_NE(view, nullptr);
        Invoke(view->callback2);
    }

    // The middle tablet may not be deleted, which gives both states of the delete button on one
    // page.
    std::vector<Json> listPages = {
        Json::array({Tablet("a", "陈德厚"), Tablet("b", "王秀英", false), Tablet("c", "陈明山")})};
    int listPagesReported = 1;
    Json history = Json::array();
    std::string deleteAnswer = Envelope("删除成功");
};

TEST_F(TabletPanelTest, OpeningEmptiesTheSelectionAndListsTheFirstPage) {
    // A selection left from before the panel: opening must empty it, or tablets chosen earlier
    // would be worshipped along with the new ones.
    UISingleGridData earlier;
    earlier.id = "old";
    state.AddTabletGrid(earlier);
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(state.GetTabletGridCount(), 0);
    ASSERT_NE(panel->btnChoiceWorship, nullptr);
    EXPECT_FALSE(panel->btnChoiceWorship->GetNode().ActiveSelf());
    ASSERT_TRUE(Requests(kSingleList, 1));
    const auto sent = Seen(kSingleList);
    // Exactly one request: opening alone must not go on to the next page.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(Param(sent[0], "ancestralHallId"), "hall-1");
    EXPECT_EQ(Param(sent[0], "name"), "");
    EXPECT_EQ(Param(sent[0], "pageIndex"), "1");
    EXPECT_EQ(Param(sent[0], "pageSize"), "5");
    EXPECT_EQ(Param(sent[0], "stId"), "st-1");
    EXPECT_TRUE(Seen(kGroupList).empty()) << "the history waits for its tab";

    const auto rows = Rows<TabletListGrid>(panel->tabletPar);
    ASSERT_EQ(RowIds<TabletListGrid>(panel->tabletPar), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_NE(rows[0]->txtShow, nullptr);
    // Names are written downwards, with a line break after each character, the last included.
    EXPECT_EQ(rows[0]->txtShow->GetText(), "陈\n德\n厚\n");
    // The delete button only where the viewer may delete.
    EXPECT_TRUE(rows[0]->btnDel->GetNode().ActiveSelf());
    EXPECT_FALSE(rows[1]->btnDel->GetNode().ActiveSelf());
    // Main tab [0] and its page are marked.
    EXPECT_TRUE(panel->uIListBtns[0]->m_Transform.Get()->ActiveSelf());
    EXPECT_FALSE(panel->uIListBtns[1]->m_Transform.Get()->ActiveSelf());
}

TEST_F(TabletPanelTest, PullingPagesToTheEndAndNeverPastIt) {
    struct Case {
        int pages;
        int pulls;
        size_t requests;  // list requests in all, the first page included
        int lastPage;
    };
    // With 3 pages and 4 pulls, opening fetches page 1, two pulls fetch pages 2 and 3, and the
    // last two send nothing: 3 requests. With 1 page no pull sends. With 0 pages the panel's page
    // number drops to 0 and pulls stay silent too.
    for (const Case c : {Case{3, 4, 3, 3}, Case{1, 2, 1, 1}, Case{0, 2, 1, 0}}) {
        listPagesReported = c.pages;
        // At least one page is held even when 0 are reported, so that case still shows one row.
        listPages.assign(static_cast<size_t>(std::max(c.pages, 1)), Json::array({Tablet("x", "某")}));
        // The server remembers the requests of the earlier rounds, so each case counts from here.
        const size_t before = Seen(kSingleList).size();
        TabletUI* panel = Open();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Requests(kSingleList, before + 1));
        for (int i = 0; i < c.pulls; ++i) {
            PullForMore(panel->listScrollview);
            // Each pull has to be answered before the next one, or the page number would not have
            // moved on yet.
            Settle();
        }
        const auto sent = Seen(kSingleList);
        EXPECT_EQ(sent.size() - before, c.requests) << c.pages;
        EXPECT_EQ(panel->cListPage, c.lastPage) << c.pages;
        // The panel may stand at page 0, but the request that told it so had asked for page 1,
        // hence the lower bound.
        EXPECT_EQ(Param(sent.back(), "pageIndex"), std::to_string(std::max(c.lastPage, 1))) << c.pages;
        // New pages stand below the rows already shown.
        EXPECT_EQ(Rows<TabletListGrid>(panel->tabletPar).size(), std::max<size_t>(c.requests, 1)) << c.pages;
        // The next round opens the panel again, so this one has to be gone first.
        panel->OnBtnClose();
        Frames(2);
    }
}

TEST_F(TabletPanelTest, APullBeforeTheFirstPageAsksForNothing) {
    // Status 200 with an empty body: the request counts as answered, but the panel learns no page
    // count, so a pull has no next page to ask for.
    server.On(kSingleList, test::Reply{200, ""});
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Requests(kSingleList, 1));
    PullForMore(panel->listScrollview);
    Settle();
    EXPECT_EQ(Seen(kSingleList).size(), 1u);
    EXPECT_EQ(panel->cListPage, 1);
}

TEST_F(TabletPanelTest, SearchKeepsTheLastTextAndTheNextPageIsUnfiltered) {
    listPagesReported = 2;
    listPages = {Json::array({Tablet("a", "陈德厚")}), Json::array({Tablet("d", "陈明海")})};
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Requests(kSingleList, 1));
    // Puts one tablet into the choice row before searching, to show that a search rebuilds the
    // list but leaves the selection alone.
    Rows<TabletListGrid>(panel->tabletPar)[0]->btnAdd->Press();
    Frames(2);
    ASSERT_EQ(state.GetTabletGridCount(), 1);

    // Pressing the field opens the phone's keyboard; its text lands in the field.
    ASSERT_NE(panel->inpSearch, nullptr);
    // Selecting the field is what calls the host's keyboard; the text comes back through the
    // bridge, not through the field.
    panel->inpSearch->onSelect.Invoke();
    const auto keyboards = HostCalls("OpenKeyboardWithContentFromUlvar");
    ASSERT_EQ(keyboards.size(), 1u);
    EXPECT_EQ(std::get<std::string>(keyboards[0].args[1]), "请输入姓名");
    // The space and the ampersand are chosen for the trip in the request: an unescaped & would end
    // the parameter and cut the name short.
    bridge.UCallContent("陈 德&");
    Frames(2);
    EXPECT_EQ(panel->inpSearch->Text(), "陈 德&");
    ASSERT_NE(panel->txtSearch, nullptr);
    EXPECT_EQ(panel->txtSearch->GetText(), "陈 德&");
    panel->inpSearch->SetText("");  // cleared by hand before searching
    EXPECT_EQ(panel->txtSearch->GetText(), TabletUI::kSearchHint);
    panel->btnSearch->Press();
    ASSERT_TRUE(Requests(kSingleList, 2));
    auto sent = Seen(kSingleList);
    // The field was emptied by hand, yet the search sends the text the keyboard delivered last.
    EXPECT_EQ(Param(sent[1], "name"), "陈 德&") << "typed text travels percent-encoded and whole";
    EXPECT_EQ(Param(sent[1], "pageIndex"), "1");
    EXPECT_EQ(panel->inpSearch->Text(), "");
    // A search starts again at page 1 and replaces the rows. Were they added to the old ones, this
    // would read a, a.
    EXPECT_EQ(RowIds<TabletListGrid>(panel->tabletPar), (std::vector<std::string>{"a"}));
    EXPECT_EQ(state.GetTabletGridCount(), 1) << "the choice row stays";
    EXPECT_EQ(Rows<TabletChoiceGrid>(panel->tabletChoicePar).size(), 1u);

    PullForMore(panel->listScrollview);
    ASSERT_TRUE(Requests(kSingleList, 3));
    sent = Seen(kSingleList);
    EXPECT_EQ(Param(sent[2], "pageIndex"), "2");
    // The name applies to the search request alone, so page 2 comes from the full list and is
    // added below the filtered rows.
    EXPECT_EQ(Param(sent[2], "name"), "");
    EXPECT_EQ(RowIds<TabletListGrid>(panel->tabletPar), (std::vector<std::string>{"a", "d"}));
}

TEST_F(TabletPanelTest, TheChoiceRowWorshipsInAltarOrderAndEndsInTheShop) {
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Requests(kSingleList, 1));
    // These pointers stay usable while tablets are added, because choosing one does not rebuild
    // the list.
    auto rows = Rows<TabletListGrid>(panel->tabletPar);
    ASSERT_EQ(rows.size(), 3u);
    for (TabletListGrid* row : rows) {
        row->btnAdd->Press();
        Frames(2);
    }
    rows[0]->btnAdd->Press();  // a second time: refused without a word
    Frames(2);
    // The choice row keeps the order of pressing, and the repeated a is not added again.
    EXPECT_EQ(RowIds<TabletChoiceGrid>(panel->tabletChoicePar), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(state.GetTabletGridCount(), 3);
    EXPECT_TRUE(panel->btnChoiceWorship->GetNode().ActiveSelf());
    EXPECT_TRUE(HostCalls("CallTocast").empty());
    ASSERT_NE(Rows<TabletChoiceGrid>(panel->tabletChoicePar)[1]->txtShow, nullptr);
    EXPECT_EQ(Rows<TabletChoiceGrid>(panel->tabletChoicePar)[1]->txtShow->GetText(), "王\n秀\n英\n");

    panel->btnChoiceWorship->Press();
    // The group is fetched with the id from the add answer, so this wait covers the add request as
    // well.
    ASSERT_TRUE(Requests(kGetById, 1));
    const auto add = Seen(kGroupAdd);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].Method, "POST");
    // Chosen as a, b, c but sent as c, a, b: the order on the altar differs from that of the
    // choice row. A comma follows the last id too.
    EXPECT_EQ(Param(add[0], "tabletIds"), "c,a,b,");
    EXPECT_EQ(Param(add[0], "stId"), "st-1");
    EXPECT_EQ(Param(Seen(kGetById)[0], "groupTabletId"), "g-new");
    ASSERT_TRUE(Until([&] { return ui.GetUIForm("Assets/GameMain/Perfabs/UI/UIBuy.prefab") != nullptr; }));
    Frames(2);
    EXPECT_EQ(state.groupResult.groupTabletId, "g-new");
    // Worshipping uses the selection up, so the next visit does not start with these tablets.
    EXPECT_EQ(state.GetTabletGridCount(), 0);
    EXPECT_EQ(ui.GetUIForm("Assets/GameMain/Perfabs/UI/TabletUI.prefab"), nullptr) << "the panel closed";
}

TEST_F(TabletPanelTest, OneTabletIsWorshippedAtOnce) {
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Requests(kSingleList, 1));
    Rows<TabletListGrid>(panel->tabletPar)[1]->btnWorship->Press();
    ASSERT_TRUE(Requests(kGetById, 1));
    // Row 1 is b, sent alone without being added to the choice row first. The single id has its
    // trailing comma as well.
    EXPECT_EQ(Param(Seen(kGroupAdd)[0], "tabletIds"), "b,");
    EXPECT_EQ(Param(Seen(kGetById)[0], "stId"), "st-1");
}

TEST_F(TabletPanelTest, DeletingAChosenTabletTakesItsRowAndItsChoiceAway) {
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Requests(kSingleList, 1));
    auto rows = Rows<TabletListGrid>(panel->tabletPar);
    // Chooses a and c but deletes only a, so the checks can tell removing one choice from clearing
    // them all.
    rows[0]->btnAdd->Press();
    rows[2]->btnAdd->Press();
    Frames(2);

    // Cancelling the question sends nothing.
    rows[0]->btnDel->Press();
    // The question opens as a form of its own, which needs these frames before Confirm can find
    // it.
    Frames(3);
    Confirm(false);
    Frames(3);
    EXPECT_TRUE(Seen(kDeleteTablet).empty());

    // The backend refuses: its message shows and nothing changes.
    deleteAnswer = Envelope(nullptr, false, "没有权限删除该牌位");
    rows[0]->btnDel->Press();
    Frames(3);
    Confirm(true);
    ASSERT_TRUE(Requests(kDeleteTablet, 1));
    ASSERT_FALSE(HostCalls("CallTocast").empty());
    EXPECT_EQ(std::get<std::string>(HostCalls("CallTocast").back().args[0]), "没有权限删除该牌位");
    // The row goes only after the backend agrees, so the pointers in rows are still good for the
    // next attempt.
    EXPECT_EQ(Rows<TabletListGrid>(panel->tabletPar).size(), 3u);
    EXPECT_EQ(state.GetTabletGridCount(), 2);

    // Same row, same question; only the answer differs, so whatever changes below is due to the
    // success.
    deleteAnswer = Envelope("删除成功");
    rows[0]->btnDel->Press();
    Frames(3);
    Confirm(true);
    ASSERT_TRUE(Requests(kDeleteTablet, 2));
    const auto del = Seen(kDeleteTablet);
    EXPECT_EQ(del.back().Method, "PUT");
    EXPECT_EQ(Param(del.back(), "memorialTabletId"), "a");
    EXPECT_EQ(RowIds<TabletListGrid>(panel->tabletPar), (std::vector<std::string>{"b", "c"}));
    // The deleted tablet leaves the choice row and the state's selection too, otherwise its id
    // would still be sent when worshipping.
    EXPECT_EQ(RowIds<TabletChoiceGrid>(panel->tabletChoicePar), (std::vector<std::string>{"c"}));
    EXPECT_EQ(state.GetTabletGridCount(), 1);
    // c is still chosen, so the button stays until the selection is empty.
    EXPECT_TRUE(panel->btnChoiceWorship->GetNode().ActiveSelf());

    // Taking the last one out of the choice row hides the worship button.
    Rows<TabletChoiceGrid>(panel->tabletChoicePar)[0]->btnDel->Press();
    Frames(3);
    Confirm(true);
    EXPECT_EQ(state.GetTabletGridCount(), 0);
    EXPECT_TRUE(Rows<TabletChoiceGrid>(panel->tabletChoicePar).empty());
    EXPECT_FALSE(panel->btnChoiceWorship->GetNode().ActiveSelf());
}

TEST_F(TabletPanelTest, TheHistoryInTwoKindsWorshipsAgainAndRemoves) {
    // g-1 has two persons and may be deleted, g-2 has one and may not, so rows can be told apart
    // by both.
    history = Json::array(
        {{{"groupTabletId", "g-1"},
          {"isDeleted", true},
          {"tabletItems", {{{"name", "陈德厚"}}, {{"name", "王秀英"}}}}},
         {{"groupTabletId", "g-2"}, {"isDeleted", false}, {"tabletItems", {{{"name", "陈明山"}}}}}});
    TabletUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Requests(kSingleList, 1));
    // Pressing the tab is what first loads the history; the panel had asked only for the single
    // list.
    ButtonOfTab(panel->uIListBtns[1])->Press();
    ASSERT_TRUE(Requests(kGroupList, 1));
    auto sent = Seen(kGroupList);
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(Param(sent[0], "type"), "1");
    EXPECT_EQ(Param(sent[0], "pageIndex"), "1");
    EXPECT_EQ(Param(sent[0], "pageSize"), "5");
    EXPECT_TRUE(panel->uIListBtns[1]->target.Get()->ActiveSelf()) << "the history page shows";
    EXPECT_FALSE(panel->uIListBtns[0]->target.Get()->ActiveSelf());

    auto rows = Rows<TableHistoryGrid>(panel->historyPar);
    ASSERT_EQ(rows.size(), 2u);
    // The persons inside a history row are built after the row itself, so they need frames of
    // their own.
    Frames(3);
    const auto persons = Rows<TabletHistoryShow>(rows[0]->ShowGridPar);
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[1]->xtShow->GetText(), "王\n秀\n英\n");
    EXPECT_TRUE(rows[0]->btnDel->GetNode().ActiveSelf());
    EXPECT_FALSE(rows[1]->btnDel->GetNode().ActiveSelf());

    rows[0]->btnDel->Press();
    Frames(3);
    Confirm(true);
    ASSERT_TRUE(Requests(kDeleteGroup, 1));
    EXPECT_EQ(Seen(kDeleteGroup)[0].Method, "PUT");
    EXPECT_EQ(Param(Seen(kDeleteGroup)[0], "groupTabletId"), "g-1");
    // Only the panel's row is taken away. The fixture's history still holds both groups, so a
    // later request lists g-1 again.
    EXPECT_EQ(Rows<TableHistoryGrid>(panel->historyPar).size(), 1u);

    // Type 2, then closing: a reopened panel lists type 1 with its sub-tab marked.
    ButtonOfTab(panel->uIHistoryBtns[1])->Press();
    ASSERT_TRUE(Requests(kGroupList, 2));
    EXPECT_EQ(Param(Seen(kGroupList)[1], "type"), "2");
    EXPECT_TRUE(panel->uIHistoryBtns[1]->m_Transform.Get()->ActiveSelf());
    panel->btnClose->Press();
    Frames(3);
    EXPECT_EQ(ui.GetUIForm("Assets/GameMain/Perfabs/UI/TabletUI.prefab"), nullptr);
    panel = Open();
    ASSERT_NE(panel, nullptr);
    ButtonOfTab(panel->uIListBtns[1])->Press();
    // Request 3 in all: types 1 and 2 from the first panel, then the reopened one, which starts
    // from type 1 again.
    ASSERT_TRUE(Requests(kGroupList, 3));
    EXPECT_EQ(Param(Seen(kGroupList)[2], "type"), "1");
    EXPECT_TRUE(panel->uIHistoryBtns[0]->m_Transform.Get()->ActiveSelf());
    EXPECT_FALSE(panel->uIHistoryBtns[1]->m_Transform.Get()->ActiveSelf());

    // The fresh list holds g-1 and g-2 once more, so index 1 is g-2.
    Rows<TableHistoryGrid>(panel->historyPar)[1]->btnWorship->Press();
    ASSERT_TRUE(Requests(kGetById, 1));
    EXPECT_EQ(Param(Seen(kGetById)[0], "groupTabletId"), "g-2");
    EXPECT_TRUE(Seen(kGroupAdd).empty()) << "an earlier group is entered as it is";
}

}  // namespace
}  // namespace hall
