/*
 * Drives a hall and its server through the tablet panel (paging, search, choosing, deleting,
 * earlier groups) and through the screen that creates a tablet. A test acts by taps, drags and
 * keyboard answers, then checks two sides: what the hall shows, read from forms, nodes, entities
 * and state, and which requests the server logged. Each test gets its own server and log, so
 * requests are counted from zero and the sign-in's steps are the same each time. Effects on the
 * screen are waited for before the log is read, because the requests run while the test goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "VisitFixture.h"
#include "support/Deadline.h"
#include "support/HallFlows.h"
#include "support/HallHarness.h"

namespace {

namespace fs = std::filesystem;
using hall::testing::HasOpenForm;
using hall::testing::InGroup;
using hall::testing::Poll;
using Json = nlohmann::json;

// Open, not still loading: the panel's steps tap into it at once.
// The hall against hall-server with the demo family, the server telling every request it answered.
struct TabletScreens : hall::testing::VisitFixture {
    TabletScreens() : VisitFixture("tablet-screens") {}

    void SetUp() override {
        // Without this argument the server would not tell its requests, and Requests would have
        // nothing to search.
        ASSERT_NO_FATAL_FAILURE(Prepare({"--access-log"}));
        ASSERT_NO_FATAL_FAILURE(SignIn());
        ASSERT_NO_FATAL_FAILURE(ToTheMainScreen());
    }

    // A tap, then long enough for the drop-downs' tenth of a second.
    void Tap(const std::string& path) {
        // Qualified because this member hides the free function of the same name.
        ASSERT_TRUE(hall::testing::Tap(*hall, path)) << path;
        hall->Send({{"cmd", "wait"}, {"seconds", 0.2}});
    }
    bool WaitForForm(const std::string& asset) {
        return Poll(*hall, "forms", [&](const Json& f) { return HasOpenForm(f, asset); }).has_value();
    }
    // Active children of a container node.
    size_t Children(const std::string& path) {
        // Scans positions until one is not found, at most 60. An inactive child is skipped without
        // ending the scan: active, inactive, active, missing gives 2.
        size_t n = 0;
        for (int i = 0; i < 60; ++i) {
            auto child = hall->Query("node", {{"path", path + "/#" + std::to_string(i)}});
            if (!child || !(*child)["found"].get<bool>()) {
                break;
            }
            n += (*child)["activeInHierarchy"].get<bool>() ? 1 : 0;
        }
        return n;
    }
    // Waits for exactly n, so a list that grows past n does not pass. Each try costs a query per
    // child, hence the pause between tries.
    bool WaitForChildren(const std::string& path, size_t n) {
        auto deadline = hall::testing::DeadlineIn(std::chrono::seconds(20));
        while (std::chrono::steady_clock::now() < deadline) {
            if (Children(path) == n) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The requests to path (with "?" after it) the server answered.
    std::vector<std::string> Requests(const std::string& methodAndPath) {
        std::vector<std::string> found;
        for (const std::string& line : backend->AccessLog()) {
            // The character after the path must be "?" or a space, so that a longer path is not
            // taken for a shorter one: "PUT /game/group/tablet/delete" does not match a line that
            // goes on with "/tablet". Searching backwards from position 0 tests the start of the
            // line and nothing else.
            if (line.rfind(methodAndPath + "?", 0) == 0 || line.rfind(methodAndPath + " ", 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    // A finger pulls the list up past its bottom and lets go.
    void PullUp(const std::string& list) {
        // The drag starts in the middle of the list at four fifths of its height, which leaves
        // room to move upwards: with a top of 100 and a height of 500 it runs from y = 500 to y =
        // 20.
        auto node = hall->Query("node", {{"path", list}});
        ASSERT_TRUE(node && node->contains("rect"));
        const Json& r = (*node)["rect"];
        const float x = r["x"].get<float>() + r["width"].get<float>() / 2;
        const float y = r["y"].get<float>() + r["height"].get<float>() * 0.8f;
        hall->Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        for (int step = 1; step <= 8; ++step) {
            // One frame between the moves lets the hall see a moving finger rather than a single
            // jump.
            hall->Send({{"cmd", "wait"}, {"frames", 1}});
            hall->Send({{"cmd", "pointer"}, {"phase", "move"}, {"x", x}, {"y", y - 60.0f * step}});
        }
        hall->Send({{"cmd", "wait"}, {"frames", 1}});
        // Lets go where the eighth move ended (8 * 60 = 480), so the release adds no movement of
        // its own.
        hall->Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y - 480.0f}});
        hall->Send({{"cmd", "wait"}, {"frames", 10}});
    }
    // Starts from the main screen. Once it returns, the first list request has been answered, and
    // tests count it among theirs.
    void OpenPanel() {
        Tap("UIMain/btn_choice");
        ASSERT_TRUE(WaitForForm("TabletUI"));
        ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 5)) << "the first page of five";
    }
    // The chosen ids in the order the hall reports them, as plain text whether the state holds
    // numbers or strings: dump would put quotes around a string. They can then be compared with
    // the log. Without a state the list is empty.
    std::vector<std::string> Selection() {
        auto state = hall->Query("state");
        std::vector<std::string> ids;
        for (const auto& id : state ? (*state)["selection"] : Json::array()) {
            ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
        }
        return ids;
    }
    std::string RowText(const std::string& row) {
        auto text = hall->Query("node", {{"path", row + "/txtShow"}});
        return text ? text->value("text", "") : "";
    }
};

TEST_F(TabletScreens, TheListPagesToItsEndAndNoFurther) {
    OpenPanel();
    PullUp("TabletUI/svTabletList");
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 8)) << "the demo's eight tablets on two pages";
    // Two more pulls at the end of the list: neither may send a request or add a row.
    PullUp("TabletUI/svTabletList");
    PullUp("TabletUI/svTabletList");
    hall->Query("procedure");
    const auto lists = Requests("POST /game/v2/memorial/tablet/single/list");
    // One request from opening the panel and one from the first pull.
    ASSERT_EQ(lists.size(), 2u) << "no request past the last page";
    EXPECT_NE(lists[0].find("pageIndex=1&pageSize=5"), std::string::npos) << lists[0];
    EXPECT_NE(lists[1].find("pageIndex=2&pageSize=5"), std::string::npos) << lists[1];
    EXPECT_EQ(Children("TabletUI/tabletPar"), 8u);
}

TEST_F(TabletScreens, ASearchThenAPullForPageTwoWithoutTheName) {
    OpenPanel();
    // Six of the demo's eight are 陈: two pages of them.
    Tap("TabletUI/inpSearch");
    // The answer may be sent once the hall has asked for the keyboard.
    ASSERT_TRUE(hall->WaitForHostCall("OpenKeyboardWithContentFromUlvar"));
    hall->Send({{"msg", "UCallContent"}, {"arg", "陈"}});
    Tap("TabletUI/btnSearch");
    // The panel already shows five rows before the search, so the count below could be met by the
    // old page. These frames give the result time to arrive, and the first row's text then tells
    // the two apart.
    hall->Send({{"cmd", "wait"}, {"frames", 10}});
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 5));
    // Names stand upright in a row: a line break follows each character.
    EXPECT_EQ(RowText("TabletUI/tabletPar/#0"), "陈\n德\n厚\n");
    PullUp("TabletUI/svTabletList");
    // The five found rows stay and the three of the whole list's second page are added: 5 + 3 = 8.
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 8)) << "page 2 of the whole list below the found page";
    const auto lists = Requests("POST /game/v2/memorial/tablet/single/list");
    ASSERT_EQ(lists.size(), 3u);
    // The searched character in UTF-8, percent-encoded. The request after it has an empty name:
    // the pull does not carry the search on.
    EXPECT_NE(lists[1].find("name=%E9%99%88&pageIndex=1"), std::string::npos) << lists[1];
    EXPECT_NE(lists[2].find("name=&pageIndex=2"), std::string::npos) << lists[2];
}

TEST_F(TabletScreens, AChoiceRowOfThreeIsWorshippedInAltarOrder) {
    OpenPanel();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // A finger taps the button's label.
        Tap("TabletUI/tabletPar/#" + std::to_string(i) + "/btnAdd/label");
        names.push_back(RowText("TabletUI/tabletPar/#" + std::to_string(i)));
    }
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletChoicePar", 3));
    // Read before the worship starts, as the expected order of ids is built from it.
    const auto chosen = Selection();
    ASSERT_EQ(chosen.size(), 3u);
    Tap("TabletUI/btnChoiceWorship");
    ASSERT_TRUE(WaitForForm("UIBuy"));
    const auto add = Requests("POST /game/group/tablet/add");
    ASSERT_EQ(add.size(), 1u);
    // The third choice goes first, then the first and the second: ids 11, 12, 13 are sent as
    // "13,11,12,", with a comma after the last one too.
    const std::string ids = "tabletIds=" + chosen[2] + "," + chosen[0] + "," + chosen[1] + ",";
    EXPECT_NE(add[0].find(ids), std::string::npos) << add[0];
    EXPECT_EQ(Requests("GET /game/group/tablet/getById").size(), 1u);
    EXPECT_TRUE(Poll(*hall, "entities", [](const Json& e) { return InGroup(e, "PW").size() == 3; }))
        << "the group's three tablets stand in the worship row";
    EXPECT_TRUE(Poll(*hall, "forms", [](const Json& f) { return !HasOpenForm(f, "TabletUI"); }));
}

TEST_F(TabletScreens, DeletingAChosenTabletTakesItFromTheListAndTheChoiceRow) {
    OpenPanel();
    Tap("TabletUI/tabletPar/#0/btnAdd");
    Tap("TabletUI/tabletPar/#1/btnAdd");
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletChoicePar", 2));
    // Row #0 was added first, so chosen[0] is the tablet deleted below and chosen[1] the one that
    // must remain.
    const auto chosen = Selection();
    ASSERT_EQ(chosen.size(), 2u);
    Tap("TabletUI/tabletPar/#0/btnDel");
    ASSERT_TRUE(WaitForForm("Popup"));
    auto question = hall->Query("find", {{"text", "亲，确定要删除牌位吗？"}});
    ASSERT_TRUE(question && !(*question)["paths"].empty());
    Tap("Popup/btnOK");
    // The row is taken out without loading another in its place: five become four.
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 4));
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletChoicePar", 1));
    EXPECT_EQ(Selection(), std::vector<std::string>{chosen[1]});
    const auto deleted = Requests("PUT /game/memorial/tablet/delete/tablet");
    ASSERT_EQ(deleted.size(), 1u);
    // The status directly after the id pins down both: id 1 would not match a line for id 12, and
    // a refused request would not match either.
    EXPECT_NE(deleted[0].find("memorialTabletId=" + chosen[0] + " 200"), std::string::npos) << deleted[0];
    // The server agrees: a fresh list no longer holds it.
    Tap("TabletUI/btnClose");
    ASSERT_TRUE(WaitForForm("UIMain"));
    Tap("UIMain/btn_choice");
    // Four rows were left before closing, so five show that the list was loaded again.
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 5));
    PullUp("TabletUI/svTabletList");
    EXPECT_TRUE(WaitForChildren("TabletUI/tabletPar", 7)) << "seven tablets are left";
}

TEST_F(TabletScreens, AnEarlierGroupIsWorshippedAgainAndAnotherRemoved) {
    OpenPanel();
    Tap("TabletUI/uIListBtns1");
    ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "TabletUI/historyPar/#0/btnWorship"}}));
    // Two are needed: one group is removed and another is worshipped. The number is taken from the
    // screen, and the check after the removal is relative to it.
    const size_t groups = Children("TabletUI/historyPar");
    ASSERT_GE(groups, 2u) << "the demo's group tablets made by the main user";
    EXPECT_EQ(Requests("GET /game/group/tablet/list").size(), 1u);

    Tap("TabletUI/historyPar/#0/btnDel/label");
    ASSERT_TRUE(WaitForForm("Popup"));
    Tap("Popup/btnOK");
    ASSERT_TRUE(WaitForChildren("TabletUI/historyPar", groups - 1));
    ASSERT_EQ(Requests("PUT /game/group/tablet/delete").size(), 1u);
    EXPECT_NE(Requests("PUT /game/group/tablet/delete")[0].find(" 200"), std::string::npos);

    // After the removal, position #0 belongs to the group that stood second.
    Tap("TabletUI/historyPar/#0/btnWorship");
    ASSERT_TRUE(WaitForForm("UIBuy"));
    EXPECT_TRUE(Requests("POST /game/group/tablet/add").empty()) << "the group is entered as it is";
    EXPECT_EQ(Requests("GET /game/group/tablet/getById").size(), 1u);
    // The id of the group is polled for, since the state may get it later than the shop form
    // opens.
    auto state =
        Poll(*hall, "state", [](const Json& s) { return !s["groupTabletId"].get<std::string>().empty(); });
    ASSERT_TRUE(state);
}

// Uses the set-up of TabletScreens, so its tests also start on the main screen with the server's
// log on. For each name, NextKeyboardHint comes first and Type answers after it.
struct Creation : TabletScreens {
    void OpenCreation() {
        Tap("UIMain/btn_create");
        ASSERT_TRUE(WaitForForm("UISingleWorshipCreate"));
    }
    void ChooseRelation(const std::string& name) {
        Tap("UISingleWorshipCreate/inp_relation/txtShow");
        // The list of relations must be open before its entry is searched by text.
        ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                         {{"path", "UISingleWorshipCreate/svRelation"}}));
        auto found = Poll(*hall, "find", [](const Json& f) { return !f["paths"].empty(); }, {{"text", name}});
        ASSERT_TRUE(found);
        // The relation field still shows its placeholder: the text is the list entry's.
        Tap((*found)["paths"][0].get<std::string>());
    }
    // The hint of the next keyboard the screen opens (the host's keyboard box answers with UCallContent).
    std::string NextKeyboardHint() {
        // Call it once for each keyboard the screen opens, in order. The calls stay in the hall's
        // record, so the counter picks the right one: the second call waits for two entries and
        // reads calls[1]. Leaving one out would return an older hint. When none comes within 20
        // seconds the result is empty.
        const size_t want = ++m_keyboards;
        auto deadline = hall::testing::DeadlineIn(std::chrono::seconds(20));
        while (std::chrono::steady_clock::now() < deadline) {
            hall->Query("procedure");
            auto calls = hall->HostCalls("OpenKeyboardWithContentFromUlvar");
            if (calls.size() >= want) {
                return calls[want - 1]["args"][1].get<std::string>();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "";
    }
    size_t m_keyboards = 0;
    // Does not check that a keyboard was asked for; the short wait lets the screen take the text
    // in.
    void Type(const std::string& text) {
        hall->Send({{"msg", "UCallContent"}, {"arg", text}});
        hall->Send({{"cmd", "wait"}, {"seconds", 0.2}});
    }
};

TEST_F(Creation, AGrandsonWithATypedFatherIsSelectedInTheHall) {
    OpenCreation();
    ChooseRelation("孙子");
    ASSERT_TRUE(Poll(*hall, "node", [](const Json& n) { return n.value("activeInHierarchy", false); },
                     {{"path", "UISingleWorshipCreate/btn_father"}}))
        << "the father row shows for a grandson";
    Tap("UISingleWorshipCreate/btn_name");
    // The hint is built from the chosen relation, which shows that the choice reached the name
    // field.
    EXPECT_EQ(NextKeyboardHint(), "请输入孙子姓名");
    Type("陈小宝");
    Tap("UISingleWorshipCreate/btn_father");
    EXPECT_EQ(NextKeyboardHint(), "请输入孙子的父亲姓名") << hall->Process().Errors();
    Type("陈大明");
    Tap("UISingleWorshipCreate/btn_ok/label");
    ASSERT_TRUE(hall->WaitForHostCall("CreateTabletSuccessFromUlvar"));
    ASSERT_TRUE(WaitForForm("UIMain"));
    ASSERT_TRUE(Poll(*hall, "entities", [](const Json& e) { return InGroup(e, "PW").size() == 1; }))
        << "the new tablet stands in the selection row";
    EXPECT_EQ(Selection().size(), 1u);
    // The typed father is not in the tree yet, so he is added as a member with one request beside
    // the one that creates the tablet.
    const auto member = Requests("POST /game/memorial/tablet/add/member");
    const auto create = Requests("POST /game/memorial/tablet/create/v6");
    ASSERT_EQ(member.size(), 1u);
    ASSERT_EQ(create.size(), 1u);
    EXPECT_NE(create[0].find(" 200"), std::string::npos);
    // The tablet the server made is the one fetched and selected.
    const auto details = Requests("POST /game/memorial/tablet/details");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_NE(details[0].find("memorialTabletId=" + Selection().at(0) + " 200"), std::string::npos)
        << details[0];

    // The father is a son of the tree now: the next grandson offers him.
    OpenCreation();
    ChooseRelation("孙子");
    Tap("UISingleWorshipCreate/btnFatherShowList");
    EXPECT_TRUE(Poll(*hall, "find", [](const Json& f) { return !f["paths"].empty(); }, {{"text", "陈大明"}}))
        << "the father list offers him";
}

TEST_F(Creation, ARelationWithoutTreeMembersTakesATypedName) {
    OpenCreation();
    ChooseRelation("曾祖父");
    // No tap on the name row comes before this: choosing the relation opens the keyboard by
    // itself.
    EXPECT_EQ(NextKeyboardHint(), "请输入曾祖父姓名");
    auto arrow = hall->Query("node", {{"path", "UISingleWorshipCreate/btnNameShowList"}});
    ASSERT_TRUE(arrow);
    EXPECT_FALSE((*arrow)["active"].get<bool>()) << "no list to open";
    Type("陈远祖");
    Tap("UISingleWorshipCreate/btn_ok");
    ASSERT_TRUE(hall->WaitForHostCall("CreateTabletSuccessFromUlvar"));
    ASSERT_TRUE(WaitForForm("UIMain"));
    // The typed name belongs to the tablet itself, so no family member is added for it.
    EXPECT_TRUE(Requests("POST /game/memorial/tablet/add/member").empty());
    ASSERT_EQ(Requests("POST /game/memorial/tablet/details").size(), 1u);
    ASSERT_TRUE(Poll(*hall, "entities", [](const Json& e) { return InGroup(e, "PW").size() == 1; }));
    // Reopened, the panel lists the new tablet with the others (nine in all).
    Tap("UIMain/btn_choice");
    ASSERT_TRUE(WaitForChildren("TabletUI/tabletPar", 5));
    PullUp("TabletUI/svTabletList");
    // One pull is enough: the second page holds the remaining four, 5 + 4 = 9.
    EXPECT_TRUE(WaitForChildren("TabletUI/tabletPar", 9));
}

}  // namespace
