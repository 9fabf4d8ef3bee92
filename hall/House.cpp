/*
 * Moves tablets between the altar, selection and worship rows by showing a new entity in the
 * target group and hiding the old one. LoadPWBase fills the altar row from the backend, OnPWClick
 * and RemovePW carry a tablet to the selection and back, and OnUserEnter replaces both rows with
 * the worship row. Showing ends in OnEntityShown, which tells tablets from offerings by the type
 * of their user data and does the work that needs the live node. The shared state records which
 * tablets are selected, while pwClicks holds the entities standing for them.
 */
#include "hall/House.h"

#include <algorithm>

#include "backend/TabletApi.h"
#include "backend/XWebRequest.h"
#include "backend/records/HallRecords.h"
#include "backend/records/JsonMapping.h"
#include "bridge/ToastText.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "engine/base/Routine.h"
#include "engine/data/DataTable.h"
#include "engine/data/DataTableManager.h"
#include "engine/entity/EntityEvents.h"
#include "engine/entity/EntityManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"
#include "hall/GoodsId.h"
#include "hall/HallTable.h"
#include "hall/TabletRows.h"
#include "state/UserInfoCompoent.h"
#include "state/VisitSender.h"

namespace hall {

namespace {

void SetXOf(engine::Node& node, float x) {
    glm::vec3 p = node.LocalPosition();
    p.x = x;
    node.SetLocalPosition(p);
}

}  // namespace

HouseDeps HouseDeps::FromGameEntry() {
    HouseDeps deps;
    deps.send = VisitSender();
    deps.getPic = [](const std::string& url, CallBack<bool, std::shared_ptr<engine::Texture>> callBack) {
        // Without a web requester the callback is not called, and the tablet stays without a
        // photo.
        if (XWebRequest* web = GameEntry::XWebRequest()) {
            web->DoGetPic(url, std::move(callBack));
        }
    };
    deps.toast = ToastText;
    deps.itemRow = [](int id) -> const DRItem* {
        auto* table = GameEntry::DataTable().GetDataTable<DRItem>("Item");
        return table ? table->GetDataRow(id) : nullptr;
    };
    return deps;
}

engine::EntityManager* House::Entities() const {
    engine::SceneServices* services = Services();
    return services ? services->Entities : nullptr;
}

UserInfoCompoent& House::State() const {
    return GameEntry::UserInfo();
}

void House::Awake() {
    // A send function already present means SetDeps was called, so custom dependencies must be set
    // before Awake.
    if (!m_deps.send) {
        m_deps = HouseDeps::FromGameEntry();
    }
    State().CHouse = this;
    if (engine::EntityManager* entities = Entities()) {
        // ShowTablet names its group by these strings, so the groups are added before any tablet
        // is requested.
        for (const char* group : {kGroupPWBase, kGroupPW, kGroupProp, kGroupTemp, kGroupCMD, kGroupHuoGong}) {
            entities->AddEntityGroup(group);
        }
    }
    engine::SceneServices* services = Services();
    if (services && services->Events) {
        m_shown = engine::EventSubscription(
            *services->Events, engine::ShowEntitySuccessEventArgs::EventID(),
            [this](const void*, const engine::GameEventArgs& a) {
                OnEntityShown(static_cast<const engine::ShowEntitySuccessEventArgs&>(a));
            });
        // A tablet or offering that failed to show is simply not there.
        m_showFailed =
            engine::EventSubscription(*services->Events, engine::ShowEntityFailureEventArgs::EventID(),
                                      [](const void*, const engine::GameEventArgs&) {});
    }
}

void House::Start() {
    State().PlayBg();
}

void House::OnDestroy() {
    if (engine::SceneServices* services = Services(); services && services->Routines) {
        services->Routines->StopAll(this);
    }
    // At shutdown the registry may already be gone; then there is nothing to unregister from.
    if (GameEntry::IsFilled() && State().CHouse == this) {
        State().CHouse = nullptr;
    }
}

int House::SelectionSlot(int n) {
    // Even n go to the positive side and odd n to the negative: 4 gives 2, 5 gives -(4)/2 = -2,
    // and 1 gives 0.
    return n % 2 == 0 ? n / 2 : -(n - 1) / 2;
}

int House::AltarOffset(int n) {
    // Moves the container left as the row grows, by 1 and 2 in turn: n of 1, 2, 3, 4, 5 gives 0,
    // -1, -3, -4, -6.
    return (n % 2) - 3 * ((n + 1) / 2) + 2;
}

void House::ShowTablet(const char* group, HallTableArgs args) {
    if (engine::EntityManager* entities = Entities()) {
        entities->ShowEntity(GetGoodsID(), "HallTable", AssetUtility::GetEntityAsset(kTabletAsset), group,
                             std::move(args));
    }
}

void House::HideEntityGroup(const std::string& groupName) {
    engine::EntityManager* entities = Entities();
    if (!entities) {
        return;
    }
    if (engine::EntityGroup* group = entities->GetEntityGroup(groupName)) {
        for (engine::EntityLogic* e : group->GetAllEntities()) {
            entities->HideEntity(e->Id());
        }
    }
}

// Rebuilds the altar row from an empty start. callBack is no completion signal: it runs only when
// the reply parses and lists no tablets, and a failed request ends in a toast without it.
void House::LoadPWBase(CallBack<> callBack) {
    HideEntityGroup(kGroupPWBase);
    baseCount = 0;
    centitiesCount = 0;
    isHasDown = false;
    if (pwBasePar) {
        SetXOf(*pwBasePar, 0);
    }
    if (pwPar) {
        SetXOf(*pwPar, 0);
    }
    UserInfoCompoent& state = State();
    const ApiRequest request =
        api::MemorialTabletList(state.HallInfo.ancestralHallId, state.shareEnter, state.StID);
    // The reply can come after the scene is gone; self is tested before any member is touched.
    engine::NodeRef self = GetNode().Ref();
    m_deps.send(request, [this, self, callBack](bool ok, const std::string& text) {
        if (!self) {
            return;  // the hall scene went away meanwhile
        }
        if (!ok) {
            m_deps.toast(text);
            return;
        }
        auto root = DealJson<TabletListRoot>(text);
        if (!root) {
            m_deps.toast("无法读取牌位列表");
            return;
        }
        if (root->result.size() + static_cast<size_t>(baseCount) == 0) {
            Invoke(callBack);
        }
        if (!root->success) {
            m_deps.toast(root->message);
            return;
        }
        UserInfoCompoent& st = State();
        int skipped = 0;
        for (size_t i = 0; i < root->result.size(); ++i) {
            const TabletListResultItem& item = root->result[i];
            UISingleGridData data;
            data.id = item.id;
            data.name = item.name;
            data.amount = item.amount;
            data.biography = item.biography;
            data.birthTime = item.birthTime;
            data.deathTime = item.deathTime;
            data.images = item.images;
            data.isDeleted = item.isDeleted;
            data.relation = item.relation;
            // A tablet already selected stands in the selection row, so it is left out here and
            // the later ones close the gap. With the second of four selected, the others get slots
            // 0, 1 and 2.
            if (st.HasTabletGrid(item.id)) {
                ++skipped;
                continue;
            }
            const int slot = baseCount + static_cast<int>(i) - skipped;
            HallTableArgs args;
            args.tabletData = std::move(data);
            args.tableType = TableType::Base;
            args.IsInit = true;
            args.PWIndex = slot;
            args.Position = kAltarRow.At(slot);
            ShowTablet(kGroupPWBase, std::move(args));
        }
        // Adds the full length of the list, skipped tablets included. SetBasePar derives the row's
        // offset from this count.
        baseCount += static_cast<int>(root->result.size());
        st.TabletsCount = baseCount;
    });
}

void House::SetBasePar(engine::Node* par) {
    pwBasePar = par;
    if (par) {
        SetXOf(*par, static_cast<float>(AltarOffset(baseCount)));
    }
}

void House::OnPWClick(HallTable* hallTable) {
    if (!hallTable) {
        return;
    }
    // Taken while the tablet still stands in the altar row; RemovePW needs the container to find a
    // slot for a tablet without one.
    if (!pwBasePar) {
        pwBasePar = hallTable->GetNode().Parent();
    }
    // The state can refuse the tablet, and then neither row changes.
    if (!State().AddTabletGrid(hallTable->tabletData)) {
        return;
    }
    // The count already includes the tablet just added, so the first selection gets
    // SelectionSlot(1), the middle.
    const int slot = SelectionSlot(State().GetTabletGridCount());
    HallTableArgs args;
    args.tabletData = hallTable->tabletData;
    args.tableType = TableType::Choice;
    args.Position = kSelectionRow.At(slot);
    // Keeps the altar slot with the selected tablet, so RemovePW can put it back in the same
    // place.
    args.PWIndex = hallTable->pwIndex;
    args.pwClick = true;
    ShowTablet(kGroupPW, std::move(args));
    hallTable->DesThis();
}

void House::OnPWClick(const UISingleGridData& singleGridData) {
    if (!State().AddTabletGrid(singleGridData)) {
        return;
    }
    const int slot = SelectionSlot(State().GetTabletGridCount());
    HallTableArgs args;
    args.tabletData = singleGridData;
    args.tableType = TableType::Choice;
    args.Position = kSelectionRow.At(slot);
    // This tablet does not come from the altar row, so it has no slot to return to; RemovePW picks
    // one when it sees -1.
    args.PWIndex = -1;
    args.pwClick = true;
    ShowTablet(kGroupPW, std::move(args));
}

void House::RemovePW(const std::string& id, int pwindex, const UISingleGridData& uISingleGrid,
                     HallTable* hallTable) {
    // Once the worship row stands, taps no longer put tablets back.
    if (isEnter || !State().RemoveTabletGrid(id)) {
        return;
    }
    if (!pwBasePar && hallTable) {
        pwBasePar = hallTable->GetNode().Parent();
    }
    // Must precede the loop below, which gives slots by position in pwClicks.
    std::erase(pwClicks, hallTable);
    if (pwindex == -1) {
        // Takes the index after the container's present children: with four of them, slot 4.
        pwindex = pwBasePar ? static_cast<int>(pwBasePar->ChildCount()) : 0;
    }
    HallTableArgs args;
    args.tabletData = uISingleGrid;
    args.tableType = TableType::Base;
    args.IsInit = true;
    args.Position = kAltarRow.At(pwindex);
    args.PWIndex = pwindex;
    ShowTablet(kGroupPWBase, std::move(args));
    if (hallTable) {
        hallTable->DesThis();
    }
    // Closes the gap: when the first of three is removed, the other two move to slots 0 and 1.
    for (size_t i = 0; i < pwClicks.size(); ++i) {
        const int slot = SelectionSlot(static_cast<int>(i) + 1);
        pwClicks[i]->SetPos(kSelectionRow.At(slot));
    }
}

void House::OnUserEnter() {
    HideEntityGroup(kGroupPWBase);
    HideEntityGroup(kGroupPW);
    baseCount = 0;
    pwClicks.clear();
    qzy.clear();
    cCenter = 0;
    cCenterOffset = 0;
    const std::vector<GroupTabletItems>& items = State().GetTabletDetatilsItemList();
    cCenter = static_cast<int>(items.size());
    int withPhotos = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const GroupTabletItems& item = items[i];
        HallTableArgs args;
        args.tabletData.name = item.name;
        args.tabletData.id = item.tabletId;
        args.tabletData.images = item.images;
        args.tabletData.relation = item.relation;
        args.tableType = TableType::Choice;
        args.isEnter = true;
        // A tablet with a photo takes two slots, pushing the later ones along. For photo, none,
        // photo the indexes are 0, 2 and 3, and cCenter + cCenterOffset ends at 3 + 2 = 5.
        args.Position = kWorshipRow.At(static_cast<int>(i) + withPhotos);
        ShowTablet(kGroupPW, std::move(args));
        if (!item.images.empty()) {
            ++cCenterOffset;
            ++withPhotos;
        }
    }
    isEnter = true;
}

void House::DesSelectPw() {
    HideEntityGroup(kGroupPW);
}

void House::DesAll() {
    UserInfoCompoent& state = State();
    // The registries are emptied before the entities are hidden, so none of these lists keeps a
    // pointer to one that goes.
    state.PosDic.clear();
    state.FireDics.clear();
    state.Entities.clear();
    state.EntitiesH.clear();
    state.EntitiesCMD.clear();
    pwClicks.clear();
    if (engine::EntityManager* entities = Entities()) {
        // Covers entities requested but not yet standing as well as the loaded ones below.
        entities->HideAllLoadingEntities();
        entities->HideAllLoadedEntities();
    }
    baseCount = 0;
    centitiesCount = 0;
    isHasDown = false;
    if (Fire) {
        Fire->SetActive(false);
    }
    if (pwBasePar) {
        SetXOf(*pwBasePar, 0);
    }
    if (pwPar) {
        SetXOf(*pwPar, 0);
    }
}

void House::OnEntityShown(const engine::ShowEntitySuccessEventArgs& e) {
    engine::Node* node = e.LiveEntity();
    if (!node) {
        return;
    }
    if (const auto* args = std::any_cast<HallTableArgs>(&e.UserData)) {
        auto* table = node->GetComponent<HallTable>();
        if (args->isEnter && node->Parent()) {
            // The worship row's container is reached through a tablet standing in it, so the row
            // is centred on each arrival.
            pwPar = node->Parent();
            const int a = cCenter + cCenterOffset;
            // Centres the row: an even number of slots puts the middle between two of them.
            float x = -kWorshipRow.step * static_cast<float>((a - 1) / 2);
            if (a % 2 == 0) {
                x -= kWorshipRow.step / 2;
            }
            SetXOf(*pwPar, x);
        }
        // The HallTable pointer exists only now, so the selection row is recorded here and not in
        // OnPWClick. The search keeps a tablet from being listed twice.
        if (args->pwClick && table && std::find(pwClicks.begin(), pwClicks.end(), table) == pwClicks.end()) {
            pwClicks.push_back(table);
        }
        return;
    }
    if (const auto* prop = std::any_cast<PropArg>(&e.UserData)) {
        if (auto* entity = node->GetComponent<EntityBase>()) {
            PlaceOffering(*entity, *prop);
        }
    }
}

}  // namespace hall
