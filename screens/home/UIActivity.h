#pragma once

#include <memory>
#include <vector>

#include "backend/records/WalletRecords.h"
#include "engine/base/Routine.h"
#include "ui/XUIForm.h"

namespace engine {
class Button;
class Node;
class RawImage;
}  // namespace engine

namespace hall {

class UIRechargeGrid;
class UITypeListGrid;

// The running promotional activities as tabs: each shows its description picture; the first
// recharge offers a recharge button, the cumulative recharge its reward levels. Opened with an
// activity, it first shows that activity's full-screen advertisement.
class UIActivity : public XUIForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDestroy() override;

    void OnGridBtnDown(UITypeListGrid* grid);
    void ShowCountCharge();
    void OnBtnClose();
    // The recharge buttons: the bag instead of this screen.
    void OpenUIBag();

    engine::Node* typePar = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnCharge = nullptr;
    engine::RawImage* imgContent = nullptr;
    std::shared_ptr<UITypeListGrid> UITypeListGridPerfab;
    engine::Node* homePop = nullptr;
    engine::Node* mainBg = nullptr;
    engine::RawImage* imgHomeContent = nullptr;
    engine::Button* btnHomeClose = nullptr;
    engine::Button* btnHomeCharge = nullptr;
    engine::Node* tracumulativeRecharge = nullptr;
    engine::Node* parRecharge = nullptr;
    std::shared_ptr<UIRechargeGrid> uIRechargeGridPerfab;
    std::vector<TypeListResultItem> typeListResults;
    std::vector<UITypeListGrid*> uITypeLists;
    std::vector<UIRechargeGrid*> uIRechargeGrids;

private:
    void RequestActivities();
    engine::Routine CreateTabs(std::vector<TypeListResultItem> activities);
    engine::Routine CreateLevels(std::vector<RechargeGrid> levels, int selection);
    void SelectFirst();
    void DestroyLevels();

    // Every opening and every tab selection gets a new number; a picture or a list that arrives
    // for an earlier one is dropped, so a slow answer never shows over a later choice.
    int m_opening = 0;
    int m_selection = 0;
    // Owners of the tab builder and of the level builder.
    const char m_tabBuilder = 0;
    const char m_levelBuilder = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
