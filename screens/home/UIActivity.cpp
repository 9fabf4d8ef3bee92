/*
 * Runs the activities screen. OnInit finds the controls and asks the backend for the activities;
 * CreateTabs then builds the tabs, and OnGridBtnDown shows the content of the chosen one: a
 * downloaded picture, or reward rows built by CreateLevels. Pictures and rows arrive later, so
 * their callbacks carry the opening or selection number they began with and give up when it has
 * moved on. OnOpen holds the camera and OnClose releases it.
 */
#include "screens/home/UIActivity.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "core/AssetUtility.h"
#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "hall/CameraEvents.h"
#include "screens/home/UIRechargeGrid.h"
#include "screens/home/UITypeListGrid.h"
#include "state/VisitSender.h"
#include "ui/NodeHelpers.h"

namespace hall {
namespace {

constexpr const char* kFirstCharge = "FIRSTCHARGE";
constexpr const char* kCountCharge = "COUNTCHARGE";

}  // namespace

void UIActivity::OnInit(const std::any& userData) {
    XUIForm::OnInit(userData);
    typePar = XFinder::FindNode(GetNode(), "typePar");
    btnCharge = FindChild<engine::Button>("btnCharge");
    btnClose = FindChild<engine::Button>("btnClose");
    imgContent = FindChild<engine::RawImage>("imgContent");
    // Stays hidden until a tab's picture has arrived, so no empty image shows.
    SetActive(NodeOf(imgContent), false);
    homePop = XFinder::FindNode(GetNode(), "homePop");
    mainBg = XFinder::FindNode(GetNode(), "mainBg");
    if (homePop) {
        imgHomeContent = FindChild<engine::RawImage>(*homePop, "imgHomeContent");
        btnHomeClose = FindChild<engine::Button>(*homePop, "btnHomeClose");
        btnHomeCharge = FindChild<engine::Button>(*homePop, "btnHomeCharge");
    }
    tracumulativeRecharge = XFinder::FindNode(GetNode(), "cumulativeRecharge");
    if (tracumulativeRecharge) {
        parRecharge = XFinder::FindNode(*tracumulativeRecharge, "content");
    }
    RegisterBtnListener(btnCharge, [this] { OpenUIBag(); });
    RegisterBtnListener(btnHomeCharge, [this] { OpenUIBag(); });
    RegisterBtnListener(btnClose, [this] { OnBtnClose(); });
    RegisterBtnListener(btnHomeClose, [this] { OnBtnClose(); });
    // Asked for once per form, not per opening: the tabs are kept when the screen closes and serve
    // the next opening.
    RequestActivities();
}

void UIActivity::RequestActivities() {
    RequestRecord<std::vector<TypeListResultItem>>(
        VisitSender(), api::ActivityTypeList(), AnswerTo::While(m_alive),
        [this](std::vector<TypeListResultItem> activities) {
            // The address of m_tabBuilder marks the routine as this form's, which lets OnDestroy
            // stop it.
            GameEntry::Routines().Start(&m_tabBuilder, CreateTabs(std::move(activities)));
        });
}

// The list is taken by value because the routine goes on after its caller has returned. The row
// prefab is loaded the first time there is an activity to show and then kept.
engine::Routine UIActivity::CreateTabs(std::vector<TypeListResultItem> activities) {
    if (!UITypeListGridPerfab && !activities.empty()) {
        UITypeListGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<UITypeListGrid>(
            AssetUtility::GetUIGridFormAsset("UITypeListGrid"));
    }
    typeListResults = std::move(activities);
    if (!UITypeListGridPerfab || !typePar) {
        co_return;
    }
    for (const TypeListResultItem& activity : typeListResults) {
        engine::Node* node = engine::Prefab::Clone(UITypeListGridPerfab->GetNode(), *typePar);
        auto* tab = node ? node->GetComponent<UITypeListGrid>() : nullptr;
        if (!tab) {
            co_return;
        }
        tab->Init(*typePar, activity);
        tab->SetUIActivity(this);
        uITypeLists.push_back(tab);
    }
    // OnOpen may have run while the list was still on its way and found no tab to select, so the
    // selection is made up for here.
    if (Available()) {
        SelectFirst();
    }
}

void UIActivity::OnOpen(const std::any& userData) {
    XUIForm::OnOpen(userData);
    GameEntry::Event().Fire(this, CameraAcionEventArgs::Create(false));
    // A picture asked for in opening 1 finds m_opening at 2 after OnClose and at 3 after the next
    // OnOpen, and is dropped in both cases.
    const int opening = ++m_opening;
    // With an activity as user data the advertisement comes first. Both panels stay hidden until
    // its download ends, and homePop then appears whether or not it succeeded, so its close button
    // can always be reached.
    if (const auto* activity = std::any_cast<TypeListResultItem>(&userData)) {
        SetActive(mainBg, false);
        SetActive(homePop, false);
        std::weak_ptr<bool> alive = m_alive;
        DownLoadImg(activity->popoutImg,
                    [this, alive, opening](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
                        // The token has to be tested first: once it has expired the form is gone
                        // and m_opening may not be read.
                        if (alive.expired() || opening != m_opening) {
                            return;
                        }
                        if (isSuccess && imgHomeContent) {
                            imgHomeContent->SetTexture(std::move(texture));
                            imgHomeContent->SetNativeSize();
                        }
                        // Without its picture the panel shows the layout's ground behind it.
                        SetActive(NodeOf(imgHomeContent), isSuccess);
                        SetActive(homePop, true);
                    });
    } else {
        SetActive(homePop, false);
        SetActive(mainBg, true);
    }
    // Selects a tab in the advertisement case too; with no tabs yet this does nothing and
    // CreateTabs does it later.
    SelectFirst();
}

void UIActivity::SelectFirst() {
    if (!uITypeLists.empty()) {
        OnGridBtnDown(uITypeLists.front());
    }
}

// Switches to a tab by first clearing everything the previous one showed, then starting the new
// content. Choosing the same tab again reloads it.
void UIActivity::OnGridBtnDown(UITypeListGrid* grid) {
    if (!grid) {
        return;
    }
    // Raised before anything is loaded, so answers still on their way for the previous tab no
    // longer match.
    const int selection = ++m_selection;
    for (UITypeListGrid* tab : uITypeLists) {
        tab->HideG();
    }
    grid->ShowG();
    SetActive(NodeOf(imgContent), false);
    SetActive(tracumulativeRecharge, false);
    DestroyLevels();
    const TypeListResultItem& activity = grid->item;
    if (activity.activityKey == kCountCharge) {
        ShowCountCharge();
    } else {
        std::weak_ptr<bool> alive = m_alive;
        DownLoadImg(activity.descUrl,
                    [this, alive, selection](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
                        // A failed download leaves the picture hidden; the tab then shows without
                        // one.
                        if (!isSuccess || alive.expired() || selection != m_selection || !imgContent) {
                            return;
                        }
                        imgContent->SetTexture(std::move(texture));
                        imgContent->SetNativeSize();
                        imgContent->GetNode().SetActive(true);
                    });
    }
    // The recharge button belongs to the first-recharge activity only, so it is set on each
    // selection, both on and off.
    SetActive(NodeOf(btnCharge), activity.activityKey == kFirstCharge);
}

// Uses the selection number as it stands, so OnGridBtnDown must have raised it before. The panel
// is shown at once and the rows fill in when the answer comes.
void UIActivity::ShowCountCharge() {
    const int selection = m_selection;
    std::weak_ptr<bool> alive = m_alive;
    RequestRecord<std::vector<RechargeGrid>>(
        VisitSender(), api::WorthList(), AnswerTo::While([this, alive, selection] {
                                             return !alive.expired() && selection == m_selection;
                                         }).Quietly(),
        [this, selection](std::vector<RechargeGrid> levels) {
            GameEntry::Routines().Start(&m_levelBuilder, CreateLevels(std::move(levels), selection));
        });
    SetActive(tracumulativeRecharge, true);
}

engine::Routine UIActivity::CreateLevels(std::vector<RechargeGrid> levels, int selection) {
    if (!uIRechargeGridPerfab) {
        uIRechargeGridPerfab = co_await AwaitableExtension::AwaitLoadCompoent<UIRechargeGrid>(
            AssetUtility::GetUIGridFormAsset("UIRechargeGrid"));
    }
    // The tab may have changed while the prefab was loading, so the selection is compared again
    // after the wait.
    if (!uIRechargeGridPerfab || !parRecharge || selection != m_selection) {
        co_return;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        engine::Node* node = engine::Prefab::Clone(uIRechargeGridPerfab->GetNode(), *parRecharge);
        auto* level = node ? node->GetComponent<UIRechargeGrid>() : nullptr;
        if (!level) {
            co_return;
        }
        level->Init(*parRecharge, levels[i]);
        // Levels are numbered from 1: levels[0] becomes level 1 and levels[2] level 3.
        level->SetActivity(static_cast<int>(i) + 1, this);
        uIRechargeGrids.push_back(level);
    }
}

// The builder is stopped before the rows go, otherwise one still waiting for its prefab could add
// rows for a tab already left.
void UIActivity::DestroyLevels() {
    GameEntry::Routines().StopAll(&m_levelBuilder);
    for (UIRechargeGrid* level : uIRechargeGrids) {
        level->DesThis();
    }
    uIRechargeGrids.clear();
}

void UIActivity::OpenUIBag() {
    // Closed first: its camera release must come before the bag's hold.
    Close();
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::BagUI);
}

void UIActivity::OnBtnClose() {
    Close();
}

void UIActivity::OnClose(bool isShutdown, const std::any& userData) {
    // Raising both numbers turns away pictures and levels still on their way to the closed screen.
    ++m_opening;
    ++m_selection;
    DestroyLevels();
    // The screen below gets its touches on the hall back.
    GameEntry::Event().Fire(this, CameraAcionEventArgs::Create(true));
    XUIForm::OnClose(isShutdown, userData);
}

void UIActivity::OnDestroy() {
    // Dropping the token comes first, so a late callback finds it expired and does not touch the
    // form.
    m_alive.reset();
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(&m_tabBuilder);
        GameEntry::Routines().StopAll(&m_levelBuilder);
    }
    XUIForm::OnDestroy();
}

}  // namespace hall
