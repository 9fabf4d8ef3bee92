/*
 * Runs the tablet panel. A tab, a search or a pull sets a page number and sends a request; the
 * answer is kept for its page count, and its records go to a routine that makes rows under the
 * matching parent node. Rows report presses through their tabletUI pointer. The user state holds
 * the selection, while tabletChoiceGrids holds the items made for it. Deleting asks first, then
 * waits for the answer before the row goes. Worship obtains a group tablet, enters it and closes
 * the panel.
 */
#include "screens/tablets/TabletUI.h"

#include <algorithm>

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "backend/TabletApi.h"
#include "bridge/BridgeEvents.h"
#include "bridge/NativateCall.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hall/House.h"
#include "screens/worship/EnterGroupTablet.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"
#include "ui/PullPaging.h"
#include "ui/ScrollviewListener.h"
#include "ui/UIBtn.h"
#include "ui/UIPopup.h"

namespace hall {

namespace {

// The click comes from the engine button on the tab's own node; a tab that was not found gives
// null.
engine::Button* ButtonOf(UIBtn* tab) {
    return tab ? tab->GetNode().GetComponent<engine::Button>() : nullptr;
}

// Returns at once; onConfirm runs later, perhaps when the form is gone. Callers therefore capture
// m_alive weakly and test it before they touch the form.
void Confirm(std::string description, CallBack<> onConfirm) {
    PopupArgs args;
    args.Title = "提 示";
    args.Description = std::move(description);
    args.callBack = std::move(onConfirm);
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::Popup, std::move(args));
}

}  // namespace

TabletUI::TabletUI()
    : tabletGridPerfab(AssetUtility::GetUIGridFormAsset("TabletGrid")),
      tabletChoiceGridPerfab(AssetUtility::GetUIGridFormAsset("TabletChoiceGrid")),
      tableHistoryPerfab(AssetUtility::GetUIGridFormAsset("TableHistoryGrid")) {}

void TabletUI::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    tabletPar = XFinder::FindNode(GetNode(), "tabletPar");
    listScrollview = FindChild<ScrollviewListener>("svTabletList");
    if (listScrollview) {
        listScrollWarn = XFinder::FindNode(listScrollview->GetNode(), "listScrollWarn");
    }
    historyScrollview = FindChild<ScrollviewListener>("svTabletHistory");
    if (historyScrollview) {
        historyScrollWarn = XFinder::FindNode(historyScrollview->GetNode(), "hisoryscrollWarn");
    }
    inpSearch = FindChild<engine::InputField>("inpSearch");
    txtSearch = FindChild<engine::Text>("txtSearch");
    btnSearch = FindChild<engine::Button>("btnSearch");
    btnChoiceWorship = FindChild<engine::Button>("btnChoiceWorship");
    tabletChoicePar = XFinder::FindNode(GetNode(), "tabletChoicePar");
    historyPar = XFinder::FindNode(GetNode(), "historyPar");
    btnClose = FindChild<engine::Button>("btnClose");
    // The index is part of the node name: "uIListBtns0" and "uIListBtns1", and likewise for the
    // history tabs. Both arrays have two entries, so one loop serves them.
    for (size_t i = 0; i < uIListBtns.size(); ++i) {
        uIListBtns[i] = FindChild<UIBtn>("uIListBtns" + std::to_string(i));
        uIHistoryBtns[i] = FindChild<UIBtn>("uIHistoryBtns" + std::to_string(i));
    }
    if (btnChoiceWorship) {
        btnChoiceWorship->GetNode().SetActive(false);
    }

    RegisterInpListener(inpSearch, [this](const std::string& text) {
        // Clearing the field by hand keeps the last name typed.
        if (!text.empty()) {
            searchName = text;
        }
        ShowSearchText();
    });
    if (inpSearch) {
        inpSearch->onSelect.AddListener([this] { OnSearchSelect(); });
    }
    RegisterBtnListener(btnSearch, [this] { OnBtnSerach(); });
    RegisterBtnListener(btnChoiceWorship, [this] { OnBtnChoiceWorship(); });
    RegisterBtnListener(btnClose, [this] { OnBtnClose(); });
    if (listScrollview) {
        // callback1 shows or hides the notice of its list, and callback2 asks for the next page.
        listScrollview->callback1 = [this](bool shown) { SetActive(listScrollWarn, shown); };
        listScrollview->callback2 = [this] { OnListMore(); };
    }
    if (historyScrollview) {
        historyScrollview->callback1 = [this](bool shown) { SetActive(historyScrollWarn, shown); };
        historyScrollview->callback2 = [this] { OnHistoryMore(); };
    }
    RegisterBtnListener(ButtonOf(uIListBtns[0]), [this] { OnBtnList(); });
    RegisterBtnListener(ButtonOf(uIListBtns[1]), [this] { OnBtnHistory(); });
    // The kinds count from 1 and the tabs from 0, so tab 0 stands for kind 1 and tab 1 for kind 2.
    RegisterBtnListener(ButtonOf(uIHistoryBtns[0]), [this] { OnBtnTypeDown(1); });
    RegisterBtnListener(ButtonOf(uIHistoryBtns[1]), [this] { OnBtnTypeDown(2); });
    cListPage = 1;
    cHisPage = 1;
    cType = 1;
    searchName.clear();
}

void TabletUI::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    UserInfoCompoent& state = GameEntry::UserInfo();
    // The selection lives in the user state and not in the form, so picks left there would
    // otherwise count in this opening.
    state.RemoveAllTabletGrid();
    if (state.CHouse) {
        state.CHouse->DesSelectPw();
    }
    m_searchKeyboard = false;
    m_input = engine::EventSubscription(
        GameEntry::Event(), GetAInputeContentEventArgs::EventID(),
        [this](const void*, const engine::GameEventArgs& e) {
            // The host's text arrives as an event on the shared bus. The flag is set when this
            // field opens the keyboard and is used up by the first answer, so text typed for
            // another field is not taken here.
            if (m_searchKeyboard && inpSearch) {
                m_searchKeyboard = false;
                inpSearch->SetText(static_cast<const GetAInputeContentEventArgs&>(e).Content);
            }
        });
    ShowSearchText();
    // Opening lands on the list tab, whose reset also removes rows and choice items left from an
    // earlier opening.
    OnBtnList();
}

void TabletUI::OnClose(bool isShutdown, const std::any& userData) {
    // The handler captures this, so the subscription ends before the form closes; a late keyboard
    // answer then no longer reaches the field.
    m_input.Reset();
    m_searchKeyboard = false;
    XUIForm::OnClose(isShutdown, userData);
}

void TabletUI::OnSearchSelect() {
    m_searchKeyboard = true;
    GameEntry::NativateCall().OpenKeyboardWithContentFromUlvar(inpSearch ? inpSearch->Text() : "",
                                                               "请输入姓名", 0, kMaxSearch);
}

// txtSearch is a label apart from the field, so this has to run after each change of inpSearch,
// also one made without notification.
void TabletUI::ShowSearchText() {
    if (!txtSearch || !inpSearch) {
        return;
    }
    const bool empty = inpSearch->Text().empty();
    txtSearch->SetText(empty ? kSearchHint : inpSearch->Text());
    txtSearch->SetColor(empty ? engine::Color{0.75f, 0.66f, 0.56f, 1} : engine::Color{0, 0, 0, 1});
}

void TabletUI::OnDestroy() {
    if (GameEntry::IsFilled()) {
        // Closing does not stop these routines. Their callbacks capture this and write to its
        // members, so they must end before the form goes.
        GameEntry::Routines().StopAll(&m_builders);
    }
    XUIForm::OnDestroy();
}

// marked must be 0 or 1, as it indexes tabs unchecked. All marks are taken off first, which leaves
// just the one.
void TabletUI::MarkTab(const std::array<UIBtn*, 2>& tabs, size_t marked) {
    for (UIBtn* tab : tabs) {
        if (tab) {
            tab->SetGridShow(false);
        }
    }
    if (tabs[marked]) {
        tabs[marked]->SetGridShow(true);
    }
}

void TabletUI::OnBtnList() {
    MarkTab(uIListBtns, 0);
    // The reset has to come before the request: it puts cListPage back to 1, which the request
    // reads, and clears the old rows, since an answer only adds rows.
    ResetList();
    GetSingleTabletList();
}

void TabletUI::OnBtnHistory() {
    MarkTab(uIListBtns, 1);
    ResetHistory();
    GetGroupTabletList();
}

void TabletUI::OnBtnTypeDown(int cty) {
    MarkTab(uIHistoryBtns, static_cast<size_t>(cty - 1));
    // Set before OnBtnHistory, whose request reads it. cty must be 1 or 2.
    cType = cty;
    OnBtnHistory();
}

void TabletUI::OnBtnSerach() {
    // ResetList is not used here because it would empty the choice row; this way tablets found
    // under different names can be picked together.
    cListPage = 1;
    DestroyChildren(tabletPar);
    GetSingleTabletList();
    // The next page or refresh is unfiltered again.
    if (inpSearch) {
        inpSearch->SetTextWithoutNotify("");
    }
    // The request above has already been built from searchName, so the name can go now; cleared
    // earlier, the search would have had no filter.
    searchName.clear();
    ShowSearchText();
}

void TabletUI::ResetList() {
    cListPage = 1;
    // Without a last page, a pull asks for nothing until the new first page has arrived.
    SingleList.reset();
    DestroyChildren(tabletPar);
    DestroyChildren(tabletChoicePar);
    GameEntry::UserInfo().RemoveAllTabletGrid();
    // The items were destroyed with their parent's children, so their pointers must go too:
    // OnDelCallBack reads every item in this list.
    tabletChoiceGrids.clear();
    // Comes after the selection is emptied, so the count is 0 and the button hides.
    ShowChoiceWorship();
}

void TabletUI::ResetHistory() {
    cHisPage = 1;
    groupTabletListResult.reset();
    DestroyChildren(historyPar);
}

void TabletUI::ShowChoiceWorship() {
    if (btnChoiceWorship) {
        // Counts the selection and not tabletChoiceGrids, which gets an item only once its routine
        // has made it.
        btnChoiceWorship->GetNode().SetActive(GameEntry::UserInfo().GetTabletGridCount() > 0);
    }
}

void TabletUI::GetSingleTabletList() {
    const UserInfoCompoent& state = GameEntry::UserInfo();
    RequestRecord<SingleListResult>(
        VisitSender(),
        api::SingleTabletList(state.HallInfo.ancestralHallId, searchName, cListPage, state.StID),
        AnswerTo::While(m_alive), [this](SingleListResult page) {
            // The page is copied before its records are moved out, so SingleList keeps them along
            // with the page count.
            SingleList = page;
            CreateSingleTabletItem(std::move(page.records));
        });
}

void TabletUI::GetGroupTabletList() {
    const UserInfoCompoent& state = GameEntry::UserInfo();
    RequestRecord<GroupTabletListResult>(
        VisitSender(), api::GroupTabletList(state.HallInfo.ancestralHallId, cType, cHisPage),
        AnswerTo::While(m_alive), [this](GroupTabletListResult page) {
            // As with the single tablets, the copy comes before the move.
            groupTabletListResult = page;
            CreateTabletHistoryGrid(std::move(page.records));
        });
}

void TabletUI::CreateSingleTabletItem(std::vector<UISingleGridData> data) {
    if (!tabletPar) {
        return;
    }
    GameEntry::Routines().Start(
        &m_builders,
        tabletGridPerfab.Create(std::move(data), tabletPar->Ref(),
                                [this](TabletListGrid& row, engine::Node& par, const UISingleGridData& d) {
                                    row.Init(par, d);
                                    // The row's listeners read tabletUI when pressed, so it can be
                                    // set after Init has bound them.
                                    row.tabletUI = this;
                                }));
}

void TabletUI::CreateTabletChoiceGridItem(const UISingleGridData& data) {
    if (!tabletChoicePar) {
        return;
    }
    // Create takes a list of records, so the one tablet is wrapped in a list of one.
    GameEntry::Routines().Start(
        &m_builders, tabletChoiceGridPerfab.Create(
                         std::vector<UISingleGridData>{data}, tabletChoicePar->Ref(),
                         [this](TabletChoiceGrid& item, engine::Node& par, const UISingleGridData& d) {
                             item.Init(par, d);
                             item.tabletUI = this;
                             // From here on the item can be found for removal. ResetList and
                             // OnRemoveChoiceTabletCallBack take the pointer out again when the
                             // item is destroyed.
                             tabletChoiceGrids.push_back(&item);
                         }));
}

void TabletUI::CreateTabletHistoryGrid(std::vector<GroupTabletListRecordsItem> records) {
    if (!historyPar) {
        return;
    }
    GameEntry::Routines().Start(&m_builders,
                                tableHistoryPerfab.Create(std::move(records), historyPar->Ref(),
                                                          [this](TableHistoryGrid& row, engine::Node& par,
                                                                 const GroupTabletListRecordsItem& record) {
                                                              row.tabletUI = this;
                                                              row.Init(par, record);
                                                          }));
}

void TabletUI::OnListMore() {
    // SingleList is tested first, so the page number stays put while no page has arrived.
    if (SingleList && AdvancePage(cListPage, SingleList->pages)) {
        GetSingleTabletList();
    }
}

void TabletUI::OnHistoryMore() {
    if (groupTabletListResult && AdvancePage(cHisPage, groupTabletListResult->pages)) {
        GetGroupTabletList();
    }
}

void TabletUI::OnGridAdd(const UISingleGridData& singleData) {
    // The user state decides. A tablet it refuses gets no item, which keeps the choice row in step
    // with the selection.
    if (!GameEntry::UserInfo().AddTabletGrid(singleData)) {
        return;
    }
    CreateTabletChoiceGridItem(singleData);
    ShowChoiceWorship();
}

void TabletUI::OnTabletChoiceRemove(const std::string& tabletID, TabletChoiceGrid& item) {
    std::weak_ptr<bool> alive = m_alive;
    // The pointer serves to find the item again: OnRemoveChoiceTabletCallBack looks it up in
    // tabletChoiceGrids and destroys only what it finds there.
    TabletChoiceGrid* target = &item;
    Confirm("亲，确定要移除牌位吗？", [this, alive, tabletID, target] {
        if (!alive.expired()) {
            OnRemoveChoiceTabletCallBack(tabletID, *target);
        }
    });
}

void TabletUI::OnRemoveChoiceTabletCallBack(const std::string& tabletID, TabletChoiceGrid& item) {
    // The selection goes first; if it did not hold the tablet, the row and the worship button stay
    // as they are.
    if (!GameEntry::UserInfo().RemoveTabletGrid(tabletID)) {
        return;
    }
    // The item may have gone with a list reset while the question was open.
    auto it = std::find(tabletChoiceGrids.begin(), tabletChoiceGrids.end(), &item);
    if (it != tabletChoiceGrids.end()) {
        (*it)->GetNode().Destroy();
        tabletChoiceGrids.erase(it);
    }
    ShowChoiceWorship();
}

void TabletUI::OnBtnGridDel(const std::string& tabletID, TabletListGrid& row) {
    std::weak_ptr<bool> alive = m_alive;
    // A reference and not a pointer: the row may be destroyed by a tab change or a search before
    // the answer, and Get then gives null.
    engine::NodeRef rowRef = row.GetNode().Ref();
    Confirm("亲，确定要删除牌位吗？", [this, alive, tabletID, rowRef] {
        if (!alive.expired()) {
            OnDelCallBack(tabletID, rowRef);
        }
    });
}

void TabletUI::OnDelCallBack(const std::string& tabletID, engine::NodeRef row) {
    RequestRecord<std::string>(VisitSender(), api::MemorialTabletDelete(tabletID), AnswerTo::While(m_alive),
                               [this, tabletID, row](const std::string&) {
                                   // The row is removed in the answer's callback, so it stays in
                                   // the list while the request is under way.
                                   if (engine::Node* node = row.Get()) {
                                       node->Destroy();
                                   }
                                   // The deleted tablet leaves the selection and the choice row too.
                                   const std::vector<TabletChoiceGrid*> items = tabletChoiceGrids;
                                   // Walks a copy, because OnRemoveChoiceTabletCallBack erases
                                   // from tabletChoiceGrids, which would invalidate the iterators
                                   // of a loop over the list itself.
                                   for (TabletChoiceGrid* item : items) {
                                       if (item->GetTabletID() == tabletID) {
                                           OnRemoveChoiceTabletCallBack(tabletID, *item);
                                       }
                                   }
                               });
}

void TabletUI::OnHisoryGridDel(const std::string& groupTabletId, TableHistoryGrid& row) {
    std::weak_ptr<bool> alive = m_alive;
    // Held as a reference for the same reason as in OnBtnGridDel: switching the history's kind
    // destroys its rows.
    engine::NodeRef rowRef = row.GetNode().Ref();
    Confirm("亲，确定要移除组合牌位吗？", [this, alive, groupTabletId, rowRef] {
        if (!alive.expired()) {
            OnRemoveGroupTabletCallBack(groupTabletId, rowRef);
        }
    });
}

void TabletUI::OnRemoveGroupTabletCallBack(const std::string& groupTabletId, engine::NodeRef row) {
    RequestRecord<std::string>(VisitSender(), api::GroupTabletDelete(groupTabletId), AnswerTo::While(m_alive),
                               [row](const std::string&) {
                                   // Only the row has to go: group tablets are not part of the
                                   // selection, so the choice row needs no update.
                                   if (engine::Node* node = row.Get()) {
                                       node->Destroy();
                                   }
                               });
}

void TabletUI::OnSingleTaletWorship(const std::string& tabletId) {
    // A single tablet is worshipped as a group of one, so it takes the same path as the choice
    // row.
    WorshipTablets({tabletId});
}

void TabletUI::OnBtnChoiceWorship() {
    WorshipTablets(GameEntry::UserInfo().PickedTabletIds());
}

// The first of two requests: this one adds a group made of the given tablets and yields its id,
// and OnGroupTabletWorship then fetches the full record by that id.
void TabletUI::WorshipTablets(const std::vector<std::string>& tabletIds) {
    const UserInfoCompoent& state = GameEntry::UserInfo();
    RequestRecord<GroupTabletResult>(
        VisitSender(), api::GroupTabletAdd(state.HallInfo.ancestralHallId, state.StID, tabletIds),
        AnswerTo::While(m_alive),
        [this](const GroupTabletResult& result) { OnGroupTabletWorship(result.groupTabletId); });
}

// History rows enter here directly, since their group already exists and only has to be fetched.
void TabletUI::OnGroupTabletWorship(const std::string& groupTabletId) {
    RequestRecord<GroupTabletResult>(VisitSender(),
                                     api::GroupTabletGetById(groupTabletId, GameEntry::UserInfo().StID),
                                     AnswerTo::While(m_alive), [this](GroupTabletResult result) {
                                         EnterGroupTablet(std::move(result));
                                         // Closing waits for the record, so the panel stays open
                                         // while the request is under way.
                                         Close();
                                     });
}

void TabletUI::OnBtnClose() {
    // Puts both lists, the tab marks and the kind back to their starting values, so that the
    // history tab next shows kind 1 with its first tab marked. ResetList also empties the
    // selection in the user state.
    ResetHistory();
    ResetList();
    MarkTab(uIListBtns, 0);
    MarkTab(uIHistoryBtns, 0);
    cType = 1;
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MainUI);
    Close();
}

}  // namespace hall
