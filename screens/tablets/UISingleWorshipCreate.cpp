/*
 * Collects a relation, a name and, for grandchildren, a father into tabletCreateRoot, then sends
 * it to the backend. Choosing a relation loads the members of that relation, and the sons too when
 * a father is needed; names then come either from a list row through OnNameChoice or from the
 * host's keyboard as an event. OK creates a typed father first, because the tablet needs his id,
 * and then creates the tablet, reads its details, selects it in the house and returns to the main
 * screen. The record exists from OnOpen to OnClose, and two first-use guides lift a field onto a
 * mask until it is used.
 */
#include "screens/tablets/UISingleWorshipCreate.h"

#include "backend/RequestRecord.h"
#include "backend/TabletApi.h"
#include "bridge/BridgeEvents.h"
#include "bridge/NativateCall.h"
#include "bridge/ToastText.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/House.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"

namespace hall {

namespace {

const engine::Color kPlaceholderColor{0.75f, 0.66f, 0.56f, 1.0f};
const engine::Color kValueColor{0, 0, 0, 1};
const char* const kNamePlaceholder = "请输入姓名";
const char* const kRelationPlaceholder = "请选择关系";
const char* const kFatherHint = "请输入孙子的父亲姓名";

void SetShown(engine::Button* button, bool shown) {
    if (button) {
        button->GetNode().SetActive(shown);
    }
}

void SetPressable(engine::Button* button, bool pressable) {
    if (button) {
        button->SetInteractable(pressable);
    }
}

engine::Text* ChildText(engine::Button* button) {
    return button ? button->GetNode().GetComponentInChildren<engine::Text>(true) : nullptr;
}

// The action is taken by value so that the coroutine keeps its own copy while it is suspended; a
// reference could dangle by the time the wait ends.
engine::Routine Wait(double seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

}  // namespace

UISingleWorshipCreate::UISingleWorshipCreate()
    : btnRelationPerfab(AssetUtility::GetUIFormAsset("btnRelation")),
      btnNamePerfab(AssetUtility::GetUIFormAsset("btnName")) {}

void UISingleWorshipCreate::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    btn_ok = FindChild<engine::Button>("btn_ok");
    btn_quit = FindChild<engine::Button>("btn_quit");
    svRelation = XFinder::FindNode(GetNode(), "svRelation");
    svName = XFinder::FindNode(GetNode(), "svName");
    svFather = XFinder::FindNode(GetNode(), "svFather");
    BtnsRelation = XFinder::FindNode(GetNode(), "BtnsRelation");
    BtnsName = XFinder::FindNode(GetNode(), "BtnsName");
    BtnsFather = XFinder::FindNode(GetNode(), "BtnsFather");
    btn_name = FindChild<engine::Button>("btn_name");
    txtName = ChildText(btn_name);
    btnNameShowList = FindChild<engine::Button>("btnNameShowList");
    btn_father = FindChild<engine::Button>("btn_father");
    txtFather = ChildText(btn_father);
    // The father field is shown and hidden together with everything else in its row, so the parent
    // is kept rather than the button alone.
    fatherRow = btn_father ? btn_father->GetNode().Parent() : nullptr;
    btnFatherShowList = FindChild<engine::Button>("btnFatherShowList");
    inp_relation = FindChild<engine::Button>("inp_relation");
    txtRelation = ChildText(inp_relation);
    MaskGuide02 = XFinder::FindNode(GetNode(), "MaskGuide02");
    MaskGuide = XFinder::FindNode(GetNode(), "MaskGuide");
    SetActive(svRelation, false);
    SetActive(svName, false);
    SetActive(svFather, false);

    RegisterBtnListener(btn_ok, [this] { OnBtnOK(); });
    RegisterBtnListener(btn_quit, [this] { OnBtnQuit(); });
    RegisterBtnListener(btn_name, [this] { OnBtnName(); });
    RegisterBtnListener(btnNameShowList, [this] { OnBtnShowList(); });
    RegisterBtnListener(btn_father, [this] { OnBtnFather(); });
    RegisterBtnListener(btnFatherShowList, [this] { OnBtnFatherShowList(); });
    RegisterBtnListener(inp_relation, [this] { OnBtnRelation(); });
    // A count of -1 means that no list has been loaded yet, while 0 means an answer came back
    // empty. The list buttons treat both as no data.
    NameCount = -1;
    SonCount = -1;
    cFatherName.clear();
    canOKDown = true;
}

void UISingleWorshipCreate::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    tabletCreateRoot.emplace();
    StartRelationGuide();
    UserInfoCompoent& state = GameEntry::UserInfo();
    state.RemoveAllTabletGrid();
    if (state.CHouse) {
        state.CHouse->DesSelectPw();
    }
    // Typed text comes back as an event and not as a return value of the keyboard call. The
    // subscription is dropped in OnClose, so text that arrives later does not reach a closed form.
    m_input = engine::EventSubscription(
        GameEntry::Event(), GetAInputeContentEventArgs::EventID(),
        [this](const void*, const engine::GameEventArgs& e) {
            ReceiveInputContent(static_cast<const GetAInputeContentEventArgs&>(e).Content);
        });
}

void UISingleWorshipCreate::OnClose(bool isShutdown, const std::any& userData) {
    m_input.Reset();
    // The form object can be opened again, so the arrows, panels, texts and counts go back to
    // their starting state here. OnOpen itself only renews the record, the guide and the
    // subscription.
    for (engine::Button* arrow : {btnNameShowList, btnFatherShowList}) {
        SetArrow(arrow, false);
        SetShown(arrow, true);
    }
    SetActive(svRelation, false);
    SetActive(svName, false);
    SetActive(svFather, false);
    SetActive(fatherRow, false);
    ShowPlaceholder(txtName, kNamePlaceholder);
    ShowPlaceholder(txtFather, kNamePlaceholder);
    SetPressable(btn_father, true);
    if (txtRelation) {
        txtRelation->SetText(kRelationPlaceholder);
    }
    needCreateFather = false;
    cFatherName.clear();
    NameCount = -1;
    SonCount = -1;
    tabletCreateRoot.reset();
    XUIForm::OnClose(isShutdown, userData);
}

void UISingleWorshipCreate::OnDestroy() {
    if (GameEntry::IsFilled()) {
        // List builders run under the address of m_builders and carry callbacks that use this
        // form, so they have to stop before it goes away.
        GameEntry::Routines().StopAll(&m_builders);
    }
    XUIForm::OnDestroy();
}

TabletCreateRoot& UISingleWorshipCreate::Record() {
    // Presses reach the screen only while it is open, when the record exists; this keeps a stray
    // one from touching nothing.
    if (!tabletCreateRoot) {
        tabletCreateRoot.emplace();
    }
    return *tabletCreateRoot;
}

bool UISingleWorshipCreate::IsGrandchild() const {
    // The test is on the displayed relation name, not on relationKey. Callers must therefore store
    // the relation in the record first; without a record the answer is false.
    return tabletCreateRoot && (tabletCreateRoot->relation == "孙子" || tabletCreateRoot->relation == "孙女");
}

void UISingleWorshipCreate::After(Later action) {
    // The form is the owner here, unlike the list builders, which run under m_builders.
    GameEntry::Routines().Start(this, Wait(kListDelay, std::move(action)));
}

bool UISingleWorshipCreate::IsOpen(const engine::Node* panel) {
    return panel && panel->ActiveSelf();
}

void UISingleWorshipCreate::SetArrow(engine::Button* arrow, bool open) {
    auto* animator = arrow ? arrow->GetNode().GetComponent<engine::Animator>() : nullptr;
    if (animator) {
        animator->SetBool("btnState", open);
        animator->SetTrigger("play");
    }
}

// The panel stays active for another 0.1 seconds, so IsOpen still returns true right after this
// call. Code that runs in between must not take it for a panel that was left open.
void UISingleWorshipCreate::CloseList(engine::Node* panel, engine::Button* arrow) {
    SetArrow(arrow, false);
    After([panel] { SetActive(panel, false); });
}

void UISingleWorshipCreate::OpenList(engine::Node* panel, engine::Button* arrow) {
    SetArrow(arrow, true);
    After([panel] { SetActive(panel, true); });
}

void UISingleWorshipCreate::ShowPlaceholder(engine::Text* text, const std::string& placeholder) {
    if (text) {
        text->SetText(placeholder);
        text->SetColor(kPlaceholderColor);
    }
}

void UISingleWorshipCreate::ShowValue(engine::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
        text->SetColor(kValueColor);
    }
}

void UISingleWorshipCreate::ResetFather() {
    ShowPlaceholder(txtFather, kNamePlaceholder);
    // The id, the typed name and the flag belong together: if one stayed behind, OK could send a
    // father who is no longer on the screen.
    Record().fatherId.clear();
    // A father no longer shown is not created either.
    needCreateFather = false;
    cFatherName.clear();
}

void UISingleWorshipCreate::OpenKeyboard(bool forFather) {
    // The keyboard's answer carries only text, so this flag decides in ReceiveInputContent which
    // field receives it.
    isFatherInput = forFather;
    // The hint follows the chosen relation: with 孙子 it reads 请输入孙子姓名, and with no relation yet it
    // reads 请输入姓名.
    const std::string hint = forFather ? kFatherHint : "请输入" + Record().relation + "姓名";
    GameEntry::NativateCall().OpenKeyboardWithContentFromUlvar("", hint, 0, kMaxInput);
}

void UISingleWorshipCreate::OnBtnRelation() {
    if (IsOpen(svName)) {
        CloseList(svName, btnNameShowList);
    }
    // The field goes back to its own parent on the first press, before the list is shown.
    FinishRelationGuide();
    // The press works as a toggle: an open list is hidden at once, with no request, while a closed
    // one is loaded afresh each time.
    if (IsOpen(svRelation)) {
        svRelation->SetActive(false);
    } else {
        GetRelation();
    }
}

void UISingleWorshipCreate::GetRelation() {
    RequestRecord<std::vector<GetRelationGrid>>(
        VisitSender(), api::RelationList(), AnswerTo::While(m_alive),
        [this](std::vector<GetRelationGrid> result) {
            // The old rows go first, since a list is requested on every opening and would
            // otherwise grow by a full set each time.
            DestroyChildren(BtnsRelation);
            const bool any = !result.empty();
            if (BtnsRelation) {
                GameEntry::Routines().Start(
                    &m_builders, btnRelationPerfab.Create(std::move(result), BtnsRelation->Ref(),
                                                          [this](UIBtnRelation& item, engine::Node& par,
                                                                 const GetRelationGrid& g) {
                                                              item.Init(par, g);
                                                              // Gives the row this form, the one that has
                                                              // OnRelationChoice.
                                                              item.SetUISingleWorship(this);
                                                          }));
            }
            CloseList(svName, btnNameShowList);
            if (IsOpen(svFather)) {
                CloseList(svFather, btnFatherShowList);
            }
            // With no relations to offer, the panel stays hidden instead of opening empty.
            if (any) {
                SetActive(svRelation, true);
            }
        });
}

void UISingleWorshipCreate::OnRelationChoice(const GetRelationGrid& relationGrid) {
    SetActive(svRelation, false);
    if (txtRelation) {
        txtRelation->SetText("<color=black>" + relationGrid.relationName + "</color>");
    }
    TabletCreateRoot& record = Record();
    // The relation has to be stored before the calls below: IsGrandchild reads the name and
    // GetName sends the key.
    record.relationKey = relationGrid.relationKey;
    record.relation = relationGrid.relationName;
    ShowPlaceholder(txtName, kNamePlaceholder);
    // A father picked for the previous relation does not carry over to the new one.
    ResetFather();
    SetPressable(btn_father, true);
    // For 孙子 or 孙女 the father row appears and the sons are loaded next to the members. For other
    // relations the row and its list are hidden after the delay.
    if (IsGrandchild()) {
        SetActive(fatherRow, true);
        GetSons();
    } else {
        SetArrow(btnFatherShowList, false);
        After([this] {
            SetActive(svFather, false);
            SetActive(fatherRow, false);
        });
    }
    GetName();
}

void UISingleWorshipCreate::GetSons() {
    RequestRecord<std::vector<SonItem>>(
        VisitSender(), api::FindSonList(GameEntry::UserInfo().HallInfo.ancestralHallId),
        AnswerTo::While(m_alive), [this](std::vector<SonItem> result) {
            DestroyChildren(BtnsFather);
            SonCount = static_cast<int>(result.size());
            std::vector<NameChoiceData> sons;
            for (SonItem& son : result) {
                // The true marks the row as a son. Sons and members share one row type and one
                // callback, and OnNameChoice uses this mark to tell a father from the person on
                // the tablet.
                sons.push_back({std::move(son), true});
            }
            if (BtnsFather) {
                GameEntry::Routines().Start(
                    &m_builders,
                    btnNamePerfab.Create(std::move(sons), BtnsFather->Ref(),
                                         [this](UIBtnName& item, engine::Node& par, const NameChoiceData& d) {
                                             item.Init(par, d);
                                             item.nameChoice = this;
                                         }));
            }
            SetPressable(btn_father, true);
            // With no sons there is nothing to unfold, so the arrow goes away and the father can
            // only be typed.
            SetShown(btnFatherShowList, SonCount > 0);
        });
}

void UISingleWorshipCreate::GetName() {
    RequestRecord<std::vector<MemberListItem>>(
        VisitSender(), api::MemberList(Record().relationKey), AnswerTo::While(m_alive),
        [this](std::vector<MemberListItem> result) {
            DestroyChildren(BtnsName);
            NameCount = static_cast<int>(result.size());
            std::vector<NameChoiceData> members;
            for (MemberListItem& member : result) {
                members.push_back({std::move(member), false});
            }
            if (BtnsName) {
                GameEntry::Routines().Start(
                    &m_builders,
                    btnNamePerfab.Create(std::move(members), BtnsName->Ref(),
                                         [this](UIBtnName& item, engine::Node& par, const NameChoiceData& d) {
                                             item.Init(par, d);
                                             item.nameChoice = this;
                                         }));
            }
            // With 0 members the name has to be typed, so the keyboard opens straight away. With 3
            // members the arrow turns, the list appears after 0.1 seconds and the field asks for a
            // choice.
            if (NameCount == 0) {
                SetShown(btnNameShowList, false);
                OpenKeyboard(false);
            } else {
                SetShown(btnNameShowList, true);
                SetArrow(btnNameShowList, true);
                if (IsGrandchild() && IsOpen(svFather)) {
                    CloseList(svFather, btnFatherShowList);
                }
                // Both panels change in the same step, so the name list takes the place of the
                // father list.
                After([this] {
                    SetActive(svName, true);
                    SetActive(svFather, false);
                });
                ShowPlaceholder(txtName, "请选择姓名");
            }
            StartNameGuide();
        });
}

void UISingleWorshipCreate::OnBtnName() {
    FinishNameGuide();
    if (IsOpen(svName)) {
        CloseList(svName, btnNameShowList);
    }
    // Choosing a member may have fixed the father and locked his field. Typing another name ends
    // that link, so the father is cleared and the field can be pressed again.
    if (IsGrandchild()) {
        SetPressable(btn_father, true);
        SetShown(btnFatherShowList, SonCount > 0);
        ResetFather();
        if (IsOpen(svFather)) {
            CloseList(svFather, btnFatherShowList);
        }
    }
    ShowPlaceholder(txtName, kNamePlaceholder);
    TabletCreateRoot& record = Record();
    // The earlier person is dropped before the keyboard opens. If no text comes back, the name
    // stays empty rather than keeping a person the field no longer shows.
    record.stId.clear();
    record.name.clear();
    OpenKeyboard(false);
}

void UISingleWorshipCreate::OnBtnFather() {
    if (IsOpen(svFather)) {
        CloseList(svFather, btnFatherShowList);
    }
    ResetFather();
    // This has to follow ResetFather, which clears the flag. From here on OK creates a father
    // first, unless a son is picked or the father is reset.
    needCreateFather = true;
    OpenKeyboard(true);
}

void UISingleWorshipCreate::OnBtnShowList() {
    if (NameCount <= 0) {
        ToastText("数据为空");
        return;
    }
    // The state is read at the time of the press and kept for the delayed step, so the arrow and
    // the panel end up in agreement: an open list gets a closed arrow now and is hidden 0.1
    // seconds later.
    const bool open = IsOpen(svName);
    SetArrow(btnNameShowList, !open);
    if (IsOpen(svFather)) {
        CloseList(svFather, btnFatherShowList);
    }
    After([this, open] { SetActive(svName, !open); });
}

void UISingleWorshipCreate::OnBtnFatherShowList() {
    if (SonCount <= 0) {
        ToastText("数据为空");
        return;
    }
    const bool open = IsOpen(svFather);
    SetArrow(btnFatherShowList, !open);
    if (IsOpen(svName)) {
        CloseList(svName, btnNameShowList);
    }
    After([this, open] { SetActive(svFather, !open); });
}

void UISingleWorshipCreate::ReceiveInputContent(const std::string& content) {
    // Empty text leaves the fields as they are, and text without a record has nowhere to go.
    if (content.empty() || !tabletCreateRoot) {
        return;
    }
    if (isFatherInput) {
        ShowValue(txtFather, content);
        // A typed father has no id yet, so his name waits here and not in the record until
        // CreateFather gets an id for him.
        cFatherName = content;
    } else {
        ShowValue(txtName, content);
        tabletCreateRoot->name = content;
        // A typed name is nobody of the tree.
        tabletCreateRoot->stId.clear();
        // A typed grandchild brings no father along, so the list of sons opens as the next step.
        if (IsGrandchild()) {
            OpenList(svFather, btnFatherShowList);
        }
    }
    FinishNameGuide();
}

void UISingleWorshipCreate::OnNameChoice(const NameChoiceData& userData) {
    FinishNameGuide();
    const SonItem& person = userData.record;
    TabletCreateRoot& record = Record();
    // Picking a son settles the father by id. It also clears needCreateFather, so a name typed
    // earlier does not become a new member.
    if (userData.isSon) {
        if (IsOpen(svFather)) {
            CloseList(svFather, btnFatherShowList);
        }
        ShowValue(txtFather, person.name);
        record.fatherId = person.id;
        needCreateFather = false;
        return;
    }
    if (IsOpen(svName)) {
        CloseList(svName, btnNameShowList);
    }
    ShowValue(txtName, person.name);
    record.stId = person.id;
    record.name = person.name;
    if (!IsGrandchild()) {
        return;
    }
    // A grandchild chosen from the tree leads to one of three paths. With no sons loaded the
    // father is typed, with a fatherName in the row he is filled in and locked, and otherwise the
    // user picks him from the list.
    if (SonCount <= 0) {
        needCreateFather = true;
        OpenKeyboard(true);
    } else if (!person.fatherName.empty()) {
        // The tree knows the father: he is fixed, and a father typed before is not created.
        ShowValue(txtFather, person.fatherName);
        record.fatherId = person.fatherId;
        needCreateFather = false;
        SetPressable(btn_father, false);
        SetShown(btnFatherShowList, false);
    } else {
        SetPressable(btn_father, true);
        SetShown(btnFatherShowList, true);
        OpenList(svFather, btnFatherShowList);
    }
}

void UISingleWorshipCreate::OnBtnOK() {
    // The gate shuts on the first press and reopens when a request fails or the tablet has been
    // created, so a double press does not create two tablets.
    if (!canOKDown) {
        return;
    }
    canOKDown = false;
    Record().ancestralHallId = GameEntry::UserInfo().HallInfo.ancestralHallId;
    // The father goes first because the tablet's record carries his id, which exists only after
    // AddMember has answered.
    if (needCreateFather) {
        CreateFather();
    } else {
        CreateTablet();
    }
}

void UISingleWorshipCreate::CreateFather() {
    TabletSonCreateRoot father;
    father.ancestralHallId = Record().ancestralHallId;
    father.name = cFatherName;
    // The father of a grandchild joins the tree as a son, whatever relation the tablet itself has.
    father.relationKey = "son";
    // Only the failure path reopens OK here. On success the gate stays shut, because CreateTablet
    // goes on with the same press.
    RequestRecord<std::string>(VisitSender(), api::AddMember(father),
                               AnswerTo::While(m_alive).OrElse([this] { AcceptOK(); }),
                               [this](std::string fatherId) {
                                   Record().fatherId = std::move(fatherId);
                                   CreateTablet();
                               });
}

void UISingleWorshipCreate::CreateTablet() {
    RequestRecord<std::string>(VisitSender(), api::CreateTablet(Record()),
                               AnswerTo::While(m_alive).OrElse([this] { AcceptOK(); }),
                               [this](const std::string& tabletId) {
                                   // The tablet exists from this point, so OK is released and the
                                   // host is told before the details are requested. Those two
                                   // steps do not depend on the details arriving.
                                   AcceptOK();
                                   GameEntry::NativateCall().CreateTabletSuccess();
                                   GetTabletDetails(tabletId);
                               });
}

void UISingleWorshipCreate::GetTabletDetails(const std::string& id) {
    if (id.empty()) {
        return;
    }
    RequestRecord<TabletDetatilsResult>(VisitSender(), api::TabletDetails(id), AnswerTo::While(m_alive),
                                        [this](TabletDetatilsResult details) {
                                            UISingleGridData tablet;
                                            tablet.id = details.id;
                                            // A reply without its person still selects the tablet by id.
                                            if (!details.tablets.empty()) {
                                                tablet.biography = details.tablets.front().biography;
                                                tablet.name = details.tablets.front().name;
                                                tablet.relation = details.tablets.front().relation;
                                            }
                                            // Without a house the selection is skipped, but the
                                            // form still gives way to the main screen.
                                            if (House* house = GameEntry::UserInfo().CHouse) {
                                                house->OnPWClick(tablet);
                                            }
                                            UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainUI);
                                            Close();
                                        });
}

void UISingleWorshipCreate::OnBtnQuit() {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainUI);
    Close();
}

void UISingleWorshipCreate::StartRelationGuide() {
    // The guide runs only while its stored value is true. The raised flag matters as well: a
    // second raise would take the mask for the field's home, and the field could not be put back.
    if (!MaskGuide || !inp_relation || m_relationRaised ||
        !GameEntry::UserInfo().GetLocalGuideValue(LocalKey::TwoOpen)) {
        return;
    }
    engine::Node& field = inp_relation->GetNode();
    // The parent is remembered before SetParent replaces it.
    if (field.Parent()) {
        m_relationHome = field.Parent()->Ref();
    }
    field.SetParent(*MaskGuide);
    field.SetAsLastSibling();
    MaskGuide->SetActive(true);
    m_relationRaised = true;
}

void UISingleWorshipCreate::FinishRelationGuide() {
    if (!m_relationRaised) {
        return;
    }
    m_relationRaised = false;
    // The home is held as a NodeRef and looked up again, since the node may be gone by now; in
    // that case the field is not moved.
    if (engine::Node* home = m_relationHome.Get(); home && inp_relation) {
        inp_relation->GetNode().SetParent(*home);
        inp_relation->GetNode().SetAsFirstSibling();
    }
    SetActive(MaskGuide, false);
    // Storing false keeps StartRelationGuide from raising the field on later openings.
    GameEntry::UserInfo().SetLocalGuideValue(LocalKey::TwoOpen, false);
}

void UISingleWorshipCreate::StartNameGuide() {
    // Follows the same rule as the relation guide: a field already raised must not be raised
    // again, or the mask would be stored as its home.
    if (!MaskGuide02 || !btn_name || m_nameRaised ||
        !GameEntry::UserInfo().GetLocalGuideValue(LocalKey::CreateName)) {
        return;
    }
    engine::Node& field = btn_name->GetNode();
    if (field.Parent()) {
        m_nameHome = field.Parent()->Ref();
    }
    MaskGuide02->SetActive(true);
    field.SetParent(*MaskGuide02);
    field.SetAsLastSibling();
    m_nameRaised = true;
}

void UISingleWorshipCreate::FinishNameGuide() {
    // Pressing the field, typing a name and choosing a row all end here. The first one to come
    // does the work and the others return at once.
    if (!m_nameRaised) {
        return;
    }
    m_nameRaised = false;
    if (engine::Node* home = m_nameHome.Get(); home && btn_name) {
        btn_name->GetNode().SetParent(*home);
        // Moving back to the parent does not restore the place among its children. Index 1 makes
        // the field the second child, whereas the relation field returns as the first.
        btn_name->GetNode().SetSiblingIndex(1);
    }
    SetActive(MaskGuide02, false);
    GameEntry::UserInfo().SetLocalGuideValue(LocalKey::CreateName, false);
}

}  // namespace hall
