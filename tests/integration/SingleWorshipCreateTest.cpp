/*
 * Drives the tablet creation screen from end to end: a relation is pressed, its members and, where
 * a father matters, the sons are fetched, names are picked or typed, and OK sends the creation.
 * The fixture's constructor sets up the loopback server, whose handlers read the fixture's own
 * data at request time, so a test steers the backend by assigning those fields. Answers arrive
 * only while frames are pumped, so a press is followed by a wait on request counts or by a few
 * frames before anything is checked. Those counts run over the whole test, which is why repeated
 * steps compare against an earlier count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Const.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "integration/LoopbackHomeFixture.h"
#include "integration/LoopbackServer.h"
#include "integration/Pump.h"
#include "screens/tablets/TabletsComponents.h"
#include "screens/tablets/UISingleWorshipCreate.h"

namespace hall {
namespace {

using Json = nlohmann::json;

constexpr const char* kRelations = "/game/memorial/tablet/relation/list/v6";
constexpr const char* kMembers = "/game/memorial/tablet/member/list";
constexpr const char* kSons = "/game/memorial/tablet/find/member/list";
constexpr const char* kAddMember = "/game/memorial/tablet/add/member";
constexpr const char* kCreate = "/game/memorial/tablet/create/v6";
constexpr const char* kDetails = "/game/memorial/tablet/details";

// An empty fatherId stands for a member whose father is unknown, which leads the screen to ask for
// one; a filled one fixes the father.
Json Person(const std::string& id, const std::string& name, const std::string& fatherId = "",
            const std::string& fatherName = "") {
    return {{"id", id}, {"name", name}, {"fatherId", fatherId}, {"fatherName", fatherName}};
}

// The creation screen from the shipped layouts against a loopback backend: relations, members per
// relation key and sons as the test sets them; creations answered with new ids.
class SingleWorshipCreateTest : public testing::LoopbackHomeFixture {
protected:
    // The handlers capture this and look at members, sons and createAnswer when a request comes
    // in, not here. A test can therefore change an answer between two presses without registering
    // a handler again.
    SingleWorshipCreateTest() {
        RegisterTabletsComponents(registry);
        Row(102, "UISingleWorshipCreate", "Main");
        server.On(
            kRelations,
            test::Reply{
                200, Envelope(Json::array({{{"relationName", "曾祖父"}, {"relationKey", "greatGrandfather"}},
                                           {{"relationName", "孙子"}, {"relationKey", "grandson"}},
                                           {{"relationName", "孙女"}, {"relationKey", "granddaughter"}}}))});
        // The request must carry relationKey, since the lookup is used unchecked. A key absent
        // from the map gets an empty list: greatGrandfather has no entry, so 曾祖父 is the relation
        // without members.
        server.On(kMembers, [this](const test::SeenRequest& r) {
            auto it = members.find(r.Params.find("relationKey")->second);
            return test::Reply{200, Envelope(it == members.end() ? Json::array() : it->second)};
        });
        server.On(kSons, [this](const test::SeenRequest&) { return test::Reply{200, Envelope(sons)}; });
        // This id is recognisable on purpose: when it turns up as fatherId in a creation body, the
        // father was made by this call and not picked from the sons.
        server.On(kAddMember, test::Reply{200, Envelope("m-new")});
        server.On(kCreate, [this](const test::SeenRequest&) { return test::Reply{200, createAnswer}; });
        server.On(
            kDetails,
            test::Reply{200,
                        Envelope({{"id", "t-new"},
                                  {"tablets",
                                   {{{"name", "陈小宝"}, {"relation", "孙子"}, {"biography", "新立"}}}}})});
        SetUser(1);
        // A returning user: the guides were seen.
        state.SetLocalGuideValue(LocalKey::TwoOpen, false);
        // A guide value of true means the guide is still to be shown. With both off, no mask takes
        // the relation or name field out of its place.
        state.SetLocalGuideValue(LocalKey::CreateName, false);
    }
    // Frames until the number of requests to path reaches n, then long enough for the answer, the
    // list entries and the 100 ms of the drop-downs.
    bool Requests(const std::string& path, size_t n) {
        // The count is the total for that path since the test began, so a caller waiting for a
        // repeat must pass the earlier count plus one. Nothing may be in flight either, which also
        // covers other requests sent by the same press.
        const bool reached = test::PumpUntil([&] { return Seen(path).size() >= n && client.InFlight() == 0; },
                                             [this] { Frames(1); });
        // These rounds run even when the count was not reached. Each one gives real time for an
        // answer to arrive, takes it in, and lets the screen act on it in a frame.
        for (int i = 0; i < 6; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            client.Poll();
            Frames(1);
        }
        return reached;
    }
    UISingleWorshipCreate* Open() {
        auto* form = OpenForm<UISingleWorshipCreate>(UIFormId::SingleWorshipCreate, "UISingleWorshipCreate");
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Presses the relation field and the entry of that name in the list.
    void ChooseRelation(UISingleWorshipCreate& form, const std::string& name) {
        // Each press of the field fetches the relations again, so the second choice in a test has
        // to wait for request 2, not for the old request 1.
        const size_t before = Seen(kRelations).size();
        form.inp_relation->Press();
        // A failed ASSERT leaves only this helper; the calling test runs on with the relation not
        // chosen.
        ASSERT_TRUE(Requests(kRelations, before + 1));
        ASSERT_TRUE(form.svRelation->ActiveSelf());
        UIBtnRelation* entry = nullptr;
        for (size_t i = 0; i < form.BtnsRelation->ChildCount(); ++i) {
            auto* item = form.BtnsRelation->Child(i)->GetComponent<UIBtnRelation>();
            // Entries from an earlier opening may still stand under the container although they
            // are destroyed, so they are passed over before the name is compared.
            if (item && !item->GetNode().IsDestroyed() && item->relationArgs.relationName == name) {
                entry = item;
            }
        }
        ASSERT_NE(entry, nullptr) << name;
        // Inside this function the count hides the fixture's map of the same name.
        const size_t members = Seen(kMembers).size();
        entry->GetNode().GetComponent<engine::Button>()->Press();
        // Only the member request is waited for by count. Tests with a child relation wait for the
        // sons themselves.
        ASSERT_TRUE(Requests(kMembers, members + 1));
    }
    // Returns the first living entry with that name, or nullptr when the list is null or holds
    // none. The tests call through the result directly, so the name must be in the list at that
    // point.
    static UIBtnName* Entry(engine::Node* list, const std::string& name) {
        for (size_t i = 0; list && i < list->ChildCount(); ++i) {
            auto* item = list->Child(i)->GetComponent<UIBtnName>();
            if (item && !item->GetNode().IsDestroyed() && item->record.record.name == name) {
                return item;
            }
        }
        return nullptr;
    }
    // Collects the hints of all keyboard calls since the test began, oldest first. Comparing the
    // whole vector therefore also proves that no further keyboard was opened, while back() gives
    // the latest. The arguments that must be the same in each call are checked on the way.
    std::vector<std::string> KeyboardHints() const {
        std::vector<std::string> hints;
        for (const auto& call : HostCalls("OpenKeyboardWithContentFromUlvar")) {
            EXPECT_EQ(std::get<std::string>(call.args[0]), "");
            EXPECT_EQ(std::get<int>(call.args[2]), 0);
            EXPECT_EQ(std::get<int>(call.args[3]), 10);
            hints.push_back(std::get<std::string>(call.args[1]));
        }
        return hints;
    }
    // Plays the phone's side: the text comes in through the bridge as if the keyboard had been
    // confirmed, and goes to whichever field asked last.
    void Type(const std::string& text) {
        bridge.UCallContent(text);
        Frames(3);
    }
    // Creations are numbered in the order they were sent, refused ones included. Without such a
    // request at() throws, so wait for kCreate or a later step first.
    Json CreatedBody(size_t index = 0) const { return Json::parse(Seen(kCreate).at(index).Body); }
    // Reads the state the arrow's animator was given. Whether the picture has turned is a separate
    // check on the child node "up".
    static bool ArrowOpen(engine::Button* arrow) {
        return arrow->GetNode().GetComponent<engine::Animator>()->GetBool("btnState");
    }

    // The three members cover the father cases: m-1 and m-3 name a father who is also in sons, m-2
    // names none.
    std::map<std::string, Json> members = {
        {"grandson", Json::array({Person("m-1", "陈浩然", "s-1", "陈志远"), Person("m-2", "陈小宝")})},
        {"granddaughter", Json::array({Person("m-3", "陈小妹", "s-2", "陈建国")})}};
    // The ids match the fatherId values of m-1 and m-3, so a father known from the member and one
    // picked from the list can be told apart only by how the screen got there.
    Json sons = Json::array({Person("s-1", "陈志远"), Person("s-2", "陈建国")});
    std::string createAnswer = Envelope("t-new");
};

TEST_F(SingleWorshipCreateTest, ARelationWithoutMembersAsksForTheNameAtOnce) {
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtRelation->GetText(), "请选择关系");
    ChooseRelation(*form, "曾祖父");
    EXPECT_EQ(form->txtRelation->GetText(), "<color=black>曾祖父</color>");
    EXPECT_EQ(form->NameCount, 0);
    EXPECT_FALSE(form->btnNameShowList->GetNode().ActiveSelf());
    EXPECT_FALSE(form->fatherRow->ActiveSelf());
    // One hint exactly: with no members to offer, the keyboard opened by itself, without a press
    // on the name field.
    EXPECT_EQ(KeyboardHints(), (std::vector<std::string>{"请输入曾祖父姓名"}));

    // Empty text changes nothing; a name is shown in black and sent.
    Type("");
    EXPECT_EQ(form->txtName->GetText(), "请输入姓名");
    Type("陈远祖");
    EXPECT_EQ(form->txtName->GetText(), "陈远祖");
    EXPECT_EQ(form->txtName->GetColor(), (engine::Color{0, 0, 0, 1}));
    form->btn_ok->Press();
    // The details are asked for with the id from the creation's answer, so waiting for them means
    // the creation has been answered too.
    ASSERT_TRUE(Requests(kDetails, 1));
    const Json body = CreatedBody();
    EXPECT_EQ(body["ancestralHallId"], "hall-1");
    EXPECT_EQ(body["relation"], "曾祖父");
    EXPECT_EQ(body["relationKey"], "greatGrandfather");
    EXPECT_EQ(body["name"], "陈远祖");
    // A typed name belongs to no known member, so no member id goes along.
    EXPECT_EQ(body["stId"], "");
    EXPECT_EQ(body["fatherId"], "");
    EXPECT_TRUE(Seen(kAddMember).empty());
    EXPECT_EQ(HostCalls("CreateTabletSuccessFromUlvar").size(), 1u);
    EXPECT_EQ(Seen(kDetails)[0].Method, "POST");
    EXPECT_EQ(Seen(kDetails)[0].Params.find("memorialTabletId")->second, "t-new");
}

TEST_F(SingleWorshipCreateTest, AGrandsonShowsTheFatherRowAndAnotherRelationHidesIt) {
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseRelation(*form, "孙子");
    // The sons are a request of their own, sent for relations that need a father; 曾祖父 sends none
    // of these members' follow-up questions.
    ASSERT_TRUE(Requests(kSons, 1));
    EXPECT_TRUE(form->fatherRow->ActiveSelf());
    EXPECT_EQ(form->SonCount, 2);
    EXPECT_TRUE(form->btnFatherShowList->GetNode().ActiveSelf());
    // Members are offered: the name list opens, its arrow points up, the field asks to choose.
    EXPECT_TRUE(form->svName->ActiveSelf());
    EXPECT_TRUE(ArrowOpen(form->btnNameShowList));
    EXPECT_TRUE(form->btnNameShowList->GetNode().Find("up")->ActiveSelf()) << "the arrow has turned up";
    EXPECT_EQ(form->txtName->GetText(), "请选择姓名");
    // With a list to choose from, the keyboard stays closed until a field is pressed.
    EXPECT_TRUE(KeyboardHints().empty());

    // A member without a known father: the father list opens for a choice.
    Entry(form->BtnsName, "陈小宝")->OnBtnNameDown();
    Frames(3);
    EXPECT_FALSE(form->svName->ActiveSelf());
    EXPECT_TRUE(form->svFather->ActiveSelf());
    Entry(form->BtnsFather, "陈建国")->OnBtnNameDown();
    Frames(3);
    EXPECT_FALSE(form->svFather->ActiveSelf());
    EXPECT_EQ(form->txtFather->GetText(), "陈建国");
    // The id comes from the sons list, where 陈建国 is s-2, since m-2 itself carries no father.
    EXPECT_EQ(form->tabletCreateRoot->fatherId, "s-2");

    // Another relation clears the father, and the row goes a moment later.
    ChooseRelation(*form, "曾祖父");
    EXPECT_EQ(form->tabletCreateRoot->fatherId, "");
    Frames(3);
    EXPECT_FALSE(form->fatherRow->ActiveSelf());
}

TEST_F(SingleWorshipCreateTest, AKnownFatherIsFixedForAGranddaughter) {
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseRelation(*form, "孙女");
    ASSERT_TRUE(Requests(kSons, 1));
    Entry(form->BtnsName, "陈小妹")->OnBtnNameDown();
    Frames(3);
    // Nobody picked this name: choosing m-3 brought its father s-2 along, and the checks below
    // show that neither the field nor the arrow lets it be changed.
    EXPECT_EQ(form->txtFather->GetText(), "陈建国");
    EXPECT_FALSE(form->btn_father->Interactable());
    EXPECT_FALSE(form->btnFatherShowList->GetNode().ActiveSelf());
    form->btn_ok->Press();
    ASSERT_TRUE(Requests(kCreate, 1));
    const Json body = CreatedBody();
    // Picking from the list sends the member's own id, unlike a typed name, which sends an empty
    // one.
    EXPECT_EQ(body["stId"], "m-3");
    EXPECT_EQ(body["name"], "陈小妹");
    EXPECT_EQ(body["fatherId"], "s-2");
}

TEST_F(SingleWorshipCreateTest, ATypedFatherIsCreatedAsASonBeforeTheTablet) {
    // Must be set before the relation is chosen, because the sons are fetched then.
    sons = Json::array();
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseRelation(*form, "孙子");
    ASSERT_TRUE(Requests(kSons, 1));
    EXPECT_EQ(form->SonCount, 0);
    EXPECT_FALSE(form->btnFatherShowList->GetNode().ActiveSelf());
    Entry(form->BtnsName, "陈小宝")->OnBtnNameDown();
    Frames(3);
    // Members were offered, so choosing the relation opened no keyboard. The single hint comes
    // from picking a member without a father while there are no sons to list.
    EXPECT_EQ(KeyboardHints(), (std::vector<std::string>{"请输入孙子的父亲姓名"}));
    Type("陈大明");
    EXPECT_EQ(form->txtFather->GetText(), "陈大明");

    // The tablet is refused once: OK is taken again, and the father is made again with it.
    createAnswer = Envelope(nullptr, false, "关系不存在");
    form->btn_ok->Press();
    form->btn_ok->Press();  // a second press while the first is under way is ignored
    // The creation is the second request of the chain: the father is added first, and his new id
    // goes into the tablet's body.
    ASSERT_TRUE(Requests(kCreate, 1));
    // Two presses gave one father, so the second was dropped before it could send anything.
    EXPECT_EQ(Seen(kAddMember).size(), 1u);
    EXPECT_EQ(std::get<std::string>(HostCalls("CallTocast").back().args[0]), "关系不存在");
    EXPECT_TRUE(form->canOKDown);
    const Json father = Json::parse(Seen(kAddMember)[0].Body);
    EXPECT_EQ(father["ancestralHallId"], "hall-1");
    EXPECT_EQ(father["name"], "陈大明");
    EXPECT_EQ(father["relationKey"], "son");
    EXPECT_EQ(CreatedBody(0)["fatherId"], "m-new");

    // The handler reads this at the next request, so the same form now succeeds without being
    // reopened.
    createAnswer = Envelope("t-new");
    form->btn_ok->Press();
    ASSERT_TRUE(Requests(kDetails, 1));
    // One father for each accepted press of OK, 1 + 1 = 2: the id from the refused attempt is not
    // kept for the next one.
    EXPECT_EQ(Seen(kAddMember).size(), 2u);
    EXPECT_EQ(Seen(kCreate).size(), 2u);
    // The host hears of success once, for the second creation; the refused one reported nothing
    // but its message.
    EXPECT_TRUE(HostCalls("CreateTabletSuccessFromUlvar").size() == 1u);
}

TEST_F(SingleWorshipCreateTest, TheNewTabletIsSelectedAndAReopenedScreenStartsEmpty) {
    AddHouse();
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseRelation(*form, "孙子");
    ASSERT_TRUE(Requests(kSons, 1));
    // Pressing the name field types a name instead of choosing one.
    form->btn_name->Press();
    Frames(3);
    // Only the latest hint matters here, as other keyboard calls could stand before it.
    EXPECT_EQ(KeyboardHints().back(), "请输入孙子姓名");
    Type("陈小宝");
    EXPECT_TRUE(form->svFather->ActiveSelf()) << "the father is asked for next";
    EXPECT_TRUE(ArrowOpen(form->btnFatherShowList));
    // A typed father, then a son picked instead: no father is created.
    form->btn_father->Press();
    Frames(3);
    Type("陈二");
    Entry(form->BtnsFather, "陈志远")->OnBtnNameDown();
    Frames(3);
    form->btn_ok->Press();
    ASSERT_TRUE(Requests(kDetails, 1));
    EXPECT_TRUE(Seen(kAddMember).empty());
    // s-1 is the picked son. The typed 陈二 was dropped, otherwise a member would have been added
    // and m-new sent.
    EXPECT_EQ(CreatedBody()["fatherId"], "s-1");
    // The typed name equals that of member m-2, yet no id is sent: typed text is not matched
    // against the member list.
    EXPECT_EQ(CreatedBody()["stId"], "");
    // The tablet joins the selection after the details were answered, so this needs its own wait.
    ASSERT_TRUE(test::PumpUntil([&] { return state.GetTabletGridCount() == 1; }, [this] { Frames(1); }));
    EXPECT_EQ(state.selectTabletDatas[0].id, "t-new");
    EXPECT_EQ(state.selectTabletDatas[0].name, "陈小宝");
    Frames(3);
    // The form has closed itself, and the old pointer must not be used any more; the next opening
    // sets it anew.
    EXPECT_EQ(ui.GetUIForm("Assets/GameMain/Perfabs/UI/UISingleWorshipCreate.prefab"), nullptr);

    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->txtRelation->GetText(), "请选择关系");
    EXPECT_EQ(form->txtName->GetText(), "请输入姓名");
    EXPECT_EQ(form->txtFather->GetText(), "请输入姓名");
    EXPECT_FALSE(form->fatherRow->ActiveSelf());
    // Both arrows are visible on a fresh screen; they are hidden only after a choice shows that a
    // list is empty or a father is fixed.
    EXPECT_TRUE(form->btnNameShowList->GetNode().ActiveSelf());
    EXPECT_TRUE(form->btnFatherShowList->GetNode().ActiveSelf());
    EXPECT_FALSE(form->btnFatherShowList->GetNode().Find("up")->ActiveSelf())
        << "both arrows point down again";
    EXPECT_FALSE(form->MaskGuide->ActiveSelf());
    EXPECT_EQ(form->tabletCreateRoot->relation, "");
    EXPECT_EQ(state.GetTabletGridCount(), 0) << "opening clears the selection";
}

TEST_F(SingleWorshipCreateTest, TheGuidesShowOnceAndPutTheFieldsBack) {
    // Undoes the constructor's "seen" values, and has to happen before the form opens, as the
    // first guide shows on opening.
    state.SetLocalGuideValue(LocalKey::TwoOpen, true);
    state.SetLocalGuideValue(LocalKey::CreateName, true);
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    engine::Node* relationHome = form->inp_relation->GetNode().Parent();
    ASSERT_TRUE(form->MaskGuide->ActiveSelf());
    EXPECT_EQ(form->inp_relation->GetNode().Parent(), form->MaskGuide);
    // Being the last child, the field has nothing of the mask after it.
    EXPECT_EQ(form->inp_relation->GetNode().SiblingIndex(),
              static_cast<int>(form->MaskGuide->ChildCount()) - 1);

    ChooseRelation(*form, "孙子");
    EXPECT_FALSE(form->MaskGuide->ActiveSelf());
    EXPECT_NE(form->inp_relation->GetNode().Parent(), form->MaskGuide);
    // Leaving the mask must restore the place among the siblings too, not only the parent: 0 for
    // the relation field, 1 for the name field further down.
    EXPECT_EQ(form->inp_relation->GetNode().SiblingIndex(), 0);
    EXPECT_FALSE(state.GetLocalGuideValue(LocalKey::TwoOpen));
    (void)relationHome;
    ASSERT_TRUE(form->MaskGuide02->ActiveSelf()) << "the member list arrived";
    EXPECT_EQ(form->btn_name->GetNode().Parent(), form->MaskGuide02);

    Entry(form->BtnsName, "陈浩然")->OnBtnNameDown();
    Frames(3);
    EXPECT_FALSE(form->MaskGuide02->ActiveSelf());
    EXPECT_EQ(form->btn_name->GetNode().SiblingIndex(), 1);
    // Each guide clears its own value when its step is done, so the reopened form below shows
    // neither.
    EXPECT_FALSE(state.GetLocalGuideValue(LocalKey::CreateName));
    EXPECT_EQ(form->txtFather->GetText(), "陈志远") << "the member's father is known";

    form->OnBtnQuit();
    Frames(3);
    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->MaskGuide->ActiveSelf());
    ChooseRelation(*form, "孙子");
    EXPECT_FALSE(form->MaskGuide02->ActiveSelf());
}

TEST_F(SingleWorshipCreateTest, AnArrowOverAnEmptyListSaysSo) {
    UISingleWorshipCreate* form = Open();
    ASSERT_NE(form, nullptr);
    // Called before any relation is chosen, so neither list has been filled; each call gives its
    // own message.
    form->OnBtnShowList();
    form->OnBtnFatherShowList();
    const auto toasts = HostCalls("CallTocast");
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(std::get<std::string>(toasts[0].args[0]), "数据为空");
    // Toggling a filled list: open, then closed again, the other one closed first.
    ChooseRelation(*form, "孙子");
    ASSERT_TRUE(Requests(kSons, 1));
    ASSERT_TRUE(form->svName->ActiveSelf());
    // The name list is open from choosing the relation. Opening the father list has to close it,
    // so that one list at most is open.
    form->btnFatherShowList->Press();
    Frames(3);
    EXPECT_TRUE(form->svFather->ActiveSelf());
    EXPECT_FALSE(form->svName->ActiveSelf());
    form->btnFatherShowList->Press();
    Frames(3);
    EXPECT_FALSE(form->svFather->ActiveSelf());
    EXPECT_FALSE(ArrowOpen(form->btnFatherShowList));
}

}  // namespace
}  // namespace hall
