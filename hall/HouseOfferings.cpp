/*
 * Brings purchased items into the hall in two stages joined by PropArg. The Create functions look
 * up the item row, work out position, size and what becomes of an equal item already standing, and
 * hand the result to the entity manager. PlaceOffering takes the entity with that argument, starts
 * its show-off and enters it in the shared user state, which the next Create call searches. Fires
 * take another path: a routine waits for the entity and records it in FireDics, and RemoveFire
 * takes it out again.
 */
#include <algorithm>

#include "core/AssetUtility.h"
#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "engine/base/Routine.h"
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneServices.h"
#include "engine/tween/TweenManager.h"
#include "hall/CameraEvents.h"
#include "hall/Goods.h"
#include "hall/GoodsId.h"
#include "hall/House.h"
#include "hall/OfferingKind.h"
#include "state/UserInfoCompoent.h"

namespace hall {

std::string House::OfferingAsset(const DRItem& row) const {
    return IsTableType(row.Type) ? AssetUtility::GetGPAsset(row.AssetName)
                                 : AssetUtility::GetXLAsset(row.AssetName);
}

void House::ShowProp(const char* group, const std::string& asset, PropArg arg) {
    if (engine::EntityManager* entities = Entities()) {
        entities->ShowEntity(GetGoodsID(), "Goods", asset, group, std::move(arg));
    }
}

void House::HideEntity(EntityBase& e) {
    if (engine::EntityManager* entities = Entities()) {
        entities->HideEntity(e.Id());
    }
}

// pos is the bare anchor and goes unchanged into V3Key, while V3Pos carries x after the flower and
// animal shifts. A dish bought for x = 2.2 with no whole animal in the hall keeps the key 2.2 but
// stands at 1.1.
void House::CreateGoods(int cID, const glm::vec3& pos, bool needAnim) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row) {
        return;
    }
    UserInfoCompoent& state = State();
    EntityBase* existing = nullptr;
    for (EntityBase* e : state.Entities) {
        if (e->GetItemID() == row->Id) {
            existing = e;
            break;
        }
    }
    const OfferingKind kind = KindOf(*row);
    int size = 6;
    float lift = 3;
    float x = pos.x;
    bool flower = false;
    if (IsFlowerOffering(row->Type)) {
        if (kind == OfferingKind::FreshFlowers) {
            flower = true;
            lift = 2.5f;
            // Flowers do not raise this count. With 7 table goods k is 1, so a left flower gets
            // -4.4 and a right one 3.3, before the animal shift below.
            const int k = RowCount(centitiesCount);
            if (pos.x < 0) {
                x = LeftFlowerSlot(k);
            } else if (pos.x > 0) {
                x = RightFlowerSlot(k);
            } else {
                lift = 1.5f;
            }
        } else {
            lift = 1.5f;
        }
        if (kind == OfferingKind::FlowerBasket) {
            size = 3;
            lift = IsLowBasket(*row) ? 1.0f : 3.0f;
        } else {
            size = 2;
        }
        if (kind == OfferingKind::FlowerBasket || kind == OfferingKind::Wreath) {
            isHasDown = true;
        }
    }
    if (IsDrinks(*row)) {
        size = 4;
    }
    const bool animal = kind == OfferingKind::WholeAnimal;
    if (animal) {
        // Each name is held once, so buying the same animal again does not shift the table a
        // second time.
        if (std::find(qzy.begin(), qzy.end(), row->DesignName) == qzy.end()) {
            qzy.push_back(row->DesignName);
        }
        size = 3;
        lift = 4;
    } else if (kind != OfferingKind::Wreath && kind != OfferingKind::FlowerBasket) {
        x = ShiftForAnimals(x, qzy.size());
    }
    PropArg arg;
    arg.needAnim = needAnim;
    arg.V3Pos = glm::vec3(x, pos.y, pos.z);
    arg.V3Key = pos;
    arg.rItem = *row;
    arg.size = size;
    arg.endPos = glm::vec3(0, lift, 42);
    arg.isTypeEight = flower;
    if (!existing) {
        // A repeat purchase or a whole animal leaves the count alone, even if the animal's type is
        // a table type.
        if (IsTableType(row->Type) && !animal) {
            ++centitiesCount;
        }
        ShowProp(kGroupProp, OfferingAsset(*row), std::move(arg));
        return;
    }
    // The item already stands, so this is a passing copy. It flies to where the first one is now,
    // not to its anchor, and PlaceOffering keeps it out of the state lists.
    arg.V3Pos = existing->GetPos();
    arg.needDel = true;
    ShowProp(kGroupTemp, OfferingAsset(*row), std::move(arg));
}

// Replaces rather than adds: the first entity with the same DesignType leaves the list and the
// hall before the new one is requested. isSX keeps the new one out of PosDic.
void House::CreateThurification(int cID, const glm::vec3& pos, bool needAnim) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row) {
        return;
    }
    UserInfoCompoent& state = State();
    auto it = std::find_if(state.Entities.begin(), state.Entities.end(),
                           [&](EntityBase* e) { return e->GetDesignType() == row->DesignType; });
    if (it != state.Entities.end()) {
        // The pointer is copied out first because erase invalidates the iterator.
        EntityBase* old = *it;
        state.Entities.erase(it);
        HideEntity(*old);
    }
    PropArg arg;
    arg.needAnim = needAnim;
    arg.V3Pos = pos;
    arg.V3Key = pos;
    arg.rItem = *row;
    arg.isSX = true;
    arg.size = 5;
    arg.endPos = glm::vec3(0, 2, 42);
    ShowProp(kGroupProp, OfferingAsset(*row), std::move(arg));
}

// Row and places are checked before anything is removed, so a list of fewer than two places leaves
// the standing pair alone. Places after the second are ignored.
void House::CreateCandles(int cID, const std::vector<glm::vec3>& pos, bool needamin) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row || pos.size() < 2) {
        return;
    }
    UserInfoCompoent& state = State();
    std::vector<EntityBase*> old;
    // Old entities are only gathered here and hidden afterwards, so hiding cannot disturb the list
    // while erase_if walks it.
    std::erase_if(state.Entities, [&](EntityBase* e) {
        if (e->GetDesignType() == row->DesignType) {
            old.push_back(e);
            return true;
        }
        return false;
    });
    for (EntityBase* e : old) {
        HideEntity(*e);
    }
    for (size_t i = 0; i < 2; ++i) {
        PropArg arg;
        arg.needAnim = needamin;
        arg.V3Pos = pos[i];
        arg.V3Key = pos[i];
        arg.rItem = *row;
        arg.isLZ = true;
        arg.size = 5;
        arg.endPos = glm::vec3(0, 2, 42);
        ShowProp(kGroupProp, OfferingAsset(*row), std::move(arg));
    }
}

// Shows a pair mirrored across x = 0: an anchor at x = 4 gives offerings at 4 and -4. Both carry
// the same key, but the second has isHQ, so only the first enters PosDic.
void House::CreateHQ(int cID, const glm::vec3& pos, bool needAnim, bool jumpKey) {
    (void)jumpKey;  // the outcome is the same either way
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row) {
        return;
    }
    // Counted once before the loop, so both halves agree: either the pair is new and stays, or
    // both are copies.
    const auto same = std::count_if(State().Entities.begin(), State().Entities.end(),
                                    [&](EntityBase* e) { return e->GetDesignName() == row->DesignName; });
    for (int i = 0; i < 2; ++i) {
        PropArg arg;
        arg.needAnim = needAnim;
        arg.rItem = *row;
        arg.size = 3;
        arg.endPos = glm::vec3(0, 0, 42);
        arg.needDel = same > 0;
        arg.V3Key = pos;
        arg.V3Pos = i == 0 ? pos : glm::vec3(-pos.x, pos.y, pos.z);
        arg.isHQ = i == 1;
        ShowProp(kGroupProp, OfferingAsset(*row), std::move(arg));
    }
}

// Lamps have their own list and entity group. Buying the item that already stands changes nothing,
// not even its time; another item of the same DesignType replaces the whole group.
void House::CreateLamps(int cID, const std::vector<glm::vec3>& pos, int timeRoaming, bool needanim) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row || pos.size() < 2) {
        return;
    }
    UserInfoCompoent& state = State();
    for (EntityBase* e : state.EntitiesCMD) {
        if (e->GetDesignType() == row->DesignType) {
            if (e->GetItemID() == cID) {
                return;
            }
            HideEntityGroup(kGroupCMD);
            state.EntitiesCMD.clear();
            // clear() invalidates the loop's iterators, so the loop has to end here.
            break;
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        PropArg arg;
        arg.rItem = *row;
        arg.isCMD = true;
        arg.time = timeRoaming;
        arg.size = 3;
        arg.needAnim = needanim;
        arg.V3Pos = pos[i];
        arg.V3Key = pos[i];
        ShowProp(kGroupCMD, AssetUtility::GetCMDAsset(row->AssetName), std::move(arg));
    }
}

namespace {

// asset, row and pos are taken by value because the coroutine goes on after CreateFire has
// returned. house and entities are references and must outlive the wait.
engine::Routine LightFire(House& house, engine::EntityManager& entities, int entityId, std::string asset,
                          DRItem row, glm::vec3 pos) {
    Goods* fire = co_await AwaitableExtension::AwaitShowEntity<Goods>(entities, entityId, "Goods", asset,
                                                                      House::kGroupHuoGong);
    // Without an entity FireDics stays untouched, so the place remains free.
    if (!fire) {
        co_return;
    }
    fire->SetPos(pos);
    fire->SetKey(pos);
    fire->SetDRItem(row);
    fire->NeedFire();
    if (!house.Fire) {
        house.Fire = XFinder::FindNode(house.GetNode(), "Fire");
    }
    if (house.Fire) {
        house.Fire->SetActive(true);
    }
    // This key has to equal the entity's v3Key, by which RemoveFire erases, and the anchor, by
    // which GetFirePos looks for a free place.
    GameEntry::UserInfo().FireDics[pos] = fire;
}

}  // namespace

void House::CreateFire(int id, const glm::vec3& pos) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(id) : nullptr;
    engine::EntityManager* entities = Entities();
    engine::SceneServices* services = Services();
    if (!row || !entities || !services || !services->Routines) {
        return;
    }
    services->Routines->Start(
        this, LightFire(*this, *entities, GetGoodsID(), AssetUtility::GetHGAsset(row->AssetName), *row, pos));
}

// The entry is erased before the empty test, so the Fire node is switched off with the last fire
// and not one removal later.
void House::RemoveFire(EntityBase& entityBase) {
    UserInfoCompoent& state = State();
    state.FireDics.erase(entityBase.v3Key);
    HideEntity(entityBase);
    if (state.FireDics.empty() && Fire) {
        Fire->SetActive(false);
    }
}

// The position is set before the show-off, so an offering without animation, or in a hall without
// tweens, already stands at its place.
void House::PlaceOffering(EntityBase& e, const PropArg& arg) {
    e.v3Key = arg.V3Key;
    e.SetPos(arg.V3Pos);
    if (arg.needAnim) {
        ShowOff(e, arg);
    }
    if (arg.needDel) {
        // A copy exists only for its show-off; without one it would stand forever on top of the
        // offering it copies.
        if (!arg.needAnim) {
            HideEntity(e);
        }
        return;
    }
    UserInfoCompoent& state = State();
    if (arg.isCMD) {
        state.EntitiesCMD.push_back(&e);
        return;
    }
    if (arg.isTypeEight) {
        // Such a flower is in both lists: EntitiesH gives it its row slot, Entities the animal
        // shift and the search by item.
        state.EntitiesH.push_back(&e);
    }
    state.Entities.push_back(&e);
    RefreshHPos();
    // An anchor counts as taken once it is in PosDic. If the key is already there, emplace keeps
    // the first owner.
    if (!arg.isSX && !arg.isLZ && !arg.isHQ) {
        state.PosDic.emplace(arg.V3Key, &e);
    }
}

}  // namespace hall
