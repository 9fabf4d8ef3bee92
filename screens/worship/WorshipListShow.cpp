/*
 * Shows worship messages in two ways: as a timed rotation under litlePar and as a growing list
 * under FullGridPar. OnInit finds the nodes and starts the asset loads, OnOpen fetches a page and
 * starts the rotation, and OnClose puts the state back for the next opening. Both views fetch
 * through RequestPage and share paging and LittleworshipMsgs, so the rotation goes on with
 * whichever page the list loaded last. isBig is true while the rotation is showing; the ticker
 * routine is stopped while the list is.
 */
#include "screens/worship/WorshipListShow.h"

#include "backend/RequestRecord.h"
#include "backend/WishApi.h"
#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/events/EventBus.h"
#include "engine/resource/Asset.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Selectable.h"
#include "screens/worship/WorshipGrid.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"
#include "ui/ImageSource.h"
#include "ui/ScrollviewListener.h"
#include "ui/TextClickEventArgs.h"

namespace hall {

void WorshipListShow::ReadFields(WorshipListShow& w, engine::FieldReader& f) {
    if (const nlohmann::json* keys = f.Raw("sprs")) {
        if (!keys->is_array() || keys->size() != 2) {
            return f.Fail("field 'sprs' must be two picture keys");
        }
        w.sprKeys.clear();
        for (const auto& key : *keys) {
            if (!key.is_string()) {
                return f.Fail("field 'sprs' must be two picture keys");
            }
            w.sprKeys.push_back(key.get<std::string>());
        }
    }
    f.String("WorshipGridPerfab", w.gridKey);
}

void WorshipListShow::OnInit(const std::any& userData) {
    XUIItemBase::OnInit(userData);
    forSeconds = kForSeconds;
    worshipGrids.clear();
    engine::Node& node = GetNode();
    litlePar = XFinder::FindNode(node, "litlePar");
    Full = XFinder::FindNode(node, "Full");
    FullGridPar = XFinder::FindNode(node, "FullGridPar");
    if (Full) {
        scrollviewListener = Full->GetComponent<ScrollviewListener>();
    }
    warnShow = XFinder::FindNode(node, "warnShow");
    btnLitle = node.GetComponent<engine::Button>();
    RegisterBtnListener(btnLitle, [this] { OnBtnLitle(); });
    if (scrollviewListener) {
        scrollviewListener->callback1 = [this](bool shown) {
            if (warnShow) {
                warnShow->SetActive(shown);
            }
        };
        scrollviewListener->callback2 = [this] {
            // NextPage moves cPage on before the request reads it, so the order matters. With
            // cPage 1 and Pagemax 3, a pull asks for page 2 and its lines are added below those of
            // page 1.
            if (paging.NextPage()) {
                FullRefreshMsg();
            }
        };
    }

    // The template and the backgrounds load once; lines are made only when the template is there.
    engine::AssetDatabase& assets = GameEntry::Resource();
    // The loads may finish after this object is gone. m_alive dies with it, so an expired weak
    // pointer tells the callbacks not to touch this.
    std::weak_ptr<bool> alive = m_alive;
    auto failed = [](const std::string& key, const std::string& error) {
        engine::Log::Warning("worship feed asset " + key + ": " + error);
    };
    if (!gridKey.empty()) {
        assets.LoadAsset(gridKey, {[this, alive](const std::shared_ptr<engine::Asset>& asset) {
                                       if (!alive.expired()) {
                                           WorshipGridPerfab =
                                               std::dynamic_pointer_cast<engine::PrefabAsset>(asset);
                                       }
                                   },
                                   failed});
    }
    // Sized before the loads start, since each callback writes to its own index and they may
    // finish in any order. A slot stays null until its picture arrives.
    sprs.assign(sprKeys.size(), nullptr);
    for (size_t i = 0; i < sprKeys.size(); ++i) {
        assets.LoadAsset(sprKeys[i], {[this, alive, i](const std::shared_ptr<engine::Asset>& asset) {
                                          if (!alive.expired()) {
                                              sprs[i] = ImageSource::ToSprite(asset);
                                          }
                                      },
                                      failed});
    }
}

void WorshipListShow::OnOpen(const std::any& userData) {
    XUIItemBase::OnOpen(userData);
    // Has to change before RefreshMsg, which stamps its request with this number.
    ++m_openSerial;
    RefreshMsg();
    m_textClick = engine::EventSubscription(GameEntry::Event(), TextClickEventArgs::EventID(),
                                            [this](const void*, const engine::GameEventArgs& e) {
                                                OnTextClick(static_cast<const TextClickEventArgs&>(e).Name);
                                            });
    // Must follow RefreshMsg, which stops the ticker. The routine may start before there are
    // messages; its beats then do nothing until the page arrives.
    StartTicker();
}

void WorshipListShow::RequestPage(std::function<void(WorshipMessageResult)> onPage) {
    const UserInfoCompoent& state = GameEntry::UserInfo();
    std::weak_ptr<bool> alive = m_alive;
    // Kept by value and compared when the answer comes: if the request went out under serial 5 and
    // the feed closed meanwhile, m_openSerial is 6 and the page is dropped. The onPage callbacks
    // can therefore use this without checks of their own.
    const int serial = m_openSerial;
    // Its failures are told even after the feed went or was opened again.
    RequestRecord<WorshipMessageResult>(
        VisitSender(), api::WorshipMessageList(state.HallInfo.ancestralHallId, paging.cPage), {},
        [this, alive, serial, onPage = std::move(onPage)](WorshipMessageResult page) {
            if (!alive.expired() && serial == m_openSerial) {
                onPage(std::move(page));
            }
        });
}

void WorshipListShow::RefreshMsg() {
    StopTicker();
    RequestPage([this](WorshipMessageResult page) {
        LittleworshipMsgs = std::move(page.records);
        paging.Pagemax = page.pages;
    });
}

void WorshipListShow::FullRefreshMsg() {
    RequestPage([this](WorshipMessageResult page) {
        // Copied before the move below, which leaves page.records without usable content. Each
        // answer replaces the stored messages, while the lines already built for earlier pages
        // stay in the list.
        FullworshipMsgs = page.records;
        LittleworshipMsgs = std::move(page.records);
        paging.Pagemax = page.pages;
        if (!FullGridPar) {
            return;
        }
        for (const auto& record : FullworshipMsgs) {
            if (WorshipGrid* line = NewLine(*FullGridPar)) {
                line->SetTex(SpriteFor(record));
                line->NormalShow(record);
            }
        }
    });
}

std::shared_ptr<const engine::Sprite> WorshipListShow::SpriteFor(
    const WorshipMessageRecordsItem& record) const {
    const size_t index = record.isMyself ? 1 : 0;
    return index < sprs.size() ? sprs[index] : nullptr;
}

// Builds one line under parent for either view. The result is null when the template has not
// arrived, cannot be instantiated or carries no WorshipGrid, so callers have to check it.
WorshipGrid* WorshipListShow::NewLine(engine::Node& parent) {
    if (!WorshipGridPerfab) {
        return nullptr;
    }
    std::string error;
    engine::Node* node = engine::Prefab::Instantiate(WorshipGridPerfab->Tree(), WorshipGridPerfab->Key(),
                                                     parent, &error, GameEntry::Resource().Registry());
    if (!node) {
        engine::Log::Warning("worship feed line: " + error);
        return nullptr;
    }
    auto* line = node->GetComponent<WorshipGrid>();
    if (!line) {
        engine::Log::MissingComponent("WorshipGrid");
        node->Destroy();
        return nullptr;
    }
    line->Init(parent, {});
    line->SetWorshipListShow(this);
    return line;
}

WorshipGrid* WorshipListShow::CreateNewWorshipGrid() {
    if (!litlePar) {
        return nullptr;
    }
    WorshipGrid* line = NewLine(*litlePar);
    if (line) {
        worshipGrids.push_back(line);
    }
    return line;
}

// Ticker lines are made on demand: with two lines present, index 2 creates the third. A larger
// index would also add just one line at the end, so new indices have to grow one by one.
WorshipGrid* WorshipListShow::GetWorshipGrid(int index) {
    if (index >= static_cast<int>(worshipGrids.size())) {
        return CreateNewWorshipGrid();
    }
    return worshipGrids[static_cast<size_t>(index)];
}

void WorshipListShow::ShowNextLine() {
    // Without a line template nothing can be shown; the position stays for when it arrives.
    if (!WorshipGridPerfab || !litlePar) {
        return;
    }
    const auto step =
        ticker.Next(static_cast<int>(LittleworshipMsgs.size()), static_cast<int>(worshipGrids.size()));
    if (!step) {
        return;
    }
    WorshipGrid* line = GetWorshipGrid(step->line);
    if (!line) {
        return;
    }
    const auto& record = LittleworshipMsgs[static_cast<size_t>(step->message)];
    line->ShowTxt(record);
    line->SetTex(SpriteFor(record));
    if (step->hide && *step->hide < static_cast<int>(worshipGrids.size())) {
        worshipGrids[static_cast<size_t>(*step->hide)]->Hide({});
    }
}

engine::Routine WorshipListShow::ShowGrid() {
    while (true) {
        // The wait comes first, so the first line appears one full interval after the start. The
        // loop has no exit of its own and runs until the routine is stopped.
        co_await engine::WaitForSeconds(forSeconds);
        ShowNextLine();
    }
}

void WorshipListShow::StartTicker() {
    StopTicker();
    coShowGrid = GameEntry::Routines().Start(this, ShowGrid());
}

void WorshipListShow::StopTicker() {
    if (coShowGrid) {
        GameEntry::Routines().Stop(*coShowGrid);
        coShowGrid.reset();
    }
}

// Works as a toggle: while isBig is true the rotation is showing, and the call opens the full
// list. Otherwise it returns to the rotation, which goes on from its old position with the lines
// it already has.
void WorshipListShow::OnBtnLitle() {
    if (isBig) {
        OnBtnFull();
        return;
    }
    if (litlePar) {
        litlePar->SetActive(true);
    }
    if (Full) {
        Full->SetActive(false);
    }
    isBig = true;
    StartTicker();
}

void WorshipListShow::OnBtnFull() {
    if (litlePar) {
        litlePar->SetActive(false);
    }
    if (Full) {
        Full->SetActive(true);
    }
    // Back to page 1 with the old lines removed, because FullRefreshMsg appends. Without the
    // removal, opening the list a second time would show its lines twice.
    paging.cPage = 1;
    StopTicker();
    DestroyChildren(FullGridPar);
    FullRefreshMsg();
    isBig = false;
}

void WorshipListShow::OnTextClick(const std::string& name) {
    if (name == "click") {
        OnBtnLitle();
    }
}

void WorshipListShow::DestroyChildren(engine::Node* parent) {
    if (!parent) {
        return;
    }
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        parent->Child(i)->Destroy();
    }
}

void WorshipListShow::OnClose(const std::any& userData) {
    if (litlePar) {
        litlePar->SetActive(true);
    }
    if (Full) {
        Full->SetActive(false);
    }
    isBig = true;
    paging.cPage = 1;
    StopTicker();
    LittleworshipMsgs.clear();
    FullworshipMsgs.clear();
    worshipGrids.clear();
    ticker.Reset();
    DestroyChildren(litlePar);
    DestroyChildren(FullGridPar);
    m_textClick.Reset();
    // Makes answers still on their way stale; they would otherwise refill the cleared messages or
    // build lines in a closed feed.
    ++m_openSerial;
    XUIItemBase::OnClose(userData);
}

void WorshipListShow::OnDestroy() {
    // The ticker must not outlive the feed; at shutdown the runner may already be gone.
    if (GameEntry::IsFilled()) {
        GameEntry::Routines().StopAll(this);
    }
}

}  // namespace hall
