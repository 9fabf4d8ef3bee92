#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/GroupTabletRecords.h"
#include "backend/records/TabletRecords.h"
#include "engine/events/EventBus.h"
#include "screens/tablets/TableHistoryGrid.h"
#include "screens/tablets/TabletChoiceGrid.h"
#include "screens/tablets/TabletListGrid.h"
#include "ui/ItemTemplate.h"
#include "ui/XUIForm.h"

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

namespace hall {

class ScrollviewListener;
class UIBtn;

// The tablet panel: the hall's single tablets five to a page with a name search, the choice row
// of tablets picked from it, and the history of group tablets in two kinds. Every way to worship
// ends in the offering shop in front of a group tablet.
class TabletUI : public XUIForm {
public:
    TabletUI();

    static constexpr const char* kSearchHint = "输入姓名搜索";
    static constexpr int kMaxSearch = 10;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    void OnBtnList();
    void OnBtnHistory();
    void OnBtnTypeDown(int cty);
    void OnBtnSerach();
    void OnBtnClose();
    void ResetList();
    void ResetHistory();
    void GetSingleTabletList();
    void GetGroupTabletList();
    void CreateSingleTabletItem(std::vector<UISingleGridData> data);
    void CreateTabletChoiceGridItem(const UISingleGridData& data);
    void CreateTabletHistoryGrid(std::vector<GroupTabletListRecordsItem> records);
    void OnGridAdd(const UISingleGridData& singleData);
    void OnTabletChoiceRemove(const std::string& tabletID, TabletChoiceGrid& item);
    void OnRemoveChoiceTabletCallBack(const std::string& tabletID, TabletChoiceGrid& item);
    void OnBtnGridDel(const std::string& tabletID, TabletListGrid& row);
    void OnDelCallBack(const std::string& tabletID, engine::NodeRef row);
    void OnHisoryGridDel(const std::string& groupTabletId, TableHistoryGrid& row);
    void OnRemoveGroupTabletCallBack(const std::string& groupTabletId, engine::NodeRef row);
    void OnSingleTaletWorship(const std::string& tabletId);
    void OnBtnChoiceWorship();
    void OnGroupTabletWorship(const std::string& groupTabletId);
    // A pull past the bottom of a list asked for more.
    void OnListMore();
    void OnHistoryMore();

    std::array<UIBtn*, 2> uIListBtns{};
    std::array<UIBtn*, 2> uIHistoryBtns{};
    engine::Node* tabletPar = nullptr;
    engine::Node* tabletChoicePar = nullptr;
    engine::Node* historyPar = nullptr;
    engine::InputField* inpSearch = nullptr;
    // Shows the text of inpSearch, or the hint while it is empty.
    engine::Text* txtSearch = nullptr;
    engine::Button* btnSearch = nullptr;
    engine::Button* btnChoiceWorship = nullptr;
    engine::Button* btnClose = nullptr;
    ScrollviewListener* listScrollview = nullptr;
    ScrollviewListener* historyScrollview = nullptr;
    engine::Node* listScrollWarn = nullptr;
    engine::Node* historyScrollWarn = nullptr;
    int cListPage = 1;
    int cHisPage = 1;
    int cType = 1;
    std::string searchName;
    // The last pages received; empty before the first, when a pull asks for nothing.
    std::optional<SingleListResult> SingleList;
    std::optional<GroupTabletListResult> groupTabletListResult;
    std::vector<TabletChoiceGrid*> tabletChoiceGrids;
    ItemTemplate<TabletListGrid> tabletGridPerfab;
    ItemTemplate<TabletChoiceGrid> tabletChoiceGridPerfab;
    ItemTemplate<TableHistoryGrid> tableHistoryPerfab;

private:
    void MarkTab(const std::array<UIBtn*, 2>& tabs, size_t marked);
    void ShowChoiceWorship();
    void WorshipTablets(const std::vector<std::string>& tabletIds);
    // The phone's keyboard types into the search field: pressing it opens the host's keyboard.
    void OnSearchSelect();
    void ShowSearchText();

    engine::EventSubscription m_input;
    bool m_searchKeyboard = false;
    // Answers that arrive after the form went away are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Owner of the row-making routines: the form's own routines stop on every opening.
    int m_builders = 0;
};

}  // namespace hall
