#include <algorithm>

#include "core/AssetUtility.h"
#include "core/AwaitableExtension.h"
#include "core/GameEntry.h"
#include "engine/base/Routine.h"
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/SceneServices.h"
#include "engine/tween/TweenManager.h"
#include "hall/CameraEvents.h"
#include "hall/Goods.h"
#include "hall/GoodsId.h"
#include "hall/House.h"
#include "state/UserInfoCompoent.h"

namespace hall {

namespace {

constexpr float kStep = 1.1f;

bool IsWholeAnimal(const std::string& designName) {
    return designName == "全猪" || designName == "全羊";
}

bool IsTableKind(int type) {
    return type == 2 || type == 3 || type == 4;
}

// Where every new offering enters the hall before it is shown off.
constexpr glm::vec3 kFrontOfHall{5, 2, 42};

}  // namespace

int House::RowCount(int n) {
    return n < 6 ? 0 : (n - 6 + 2) / 3;
}

float House::RightFlowerSlot(int k) {
    return static_cast<float>((k + 2) / 2 - 1) * kStep + 3.3f;
}

float House::LeftFlowerSlot(int k) {
    return -(static_cast<float>((k + 1) / 2) * kStep + 3.3f);
}

float House::ShiftForAnimals(float x, size_t wholeAnimals) {
    if (wholeAnimals == 0 && x > 0) {
        x -= kStep;
    }
    if (wholeAnimals < 2 && x < 0) {
        x += kStep;
    }
    return x;
}

GetPosArg House::GetPos(const std::vector<glm::vec3>& cpos, int id) const {
    UserInfoCompoent& state = State();
    for (EntityBase* e : state.Entities) {
        if (e->GetItemID() == id) {
            return {true, e->v3Key};
        }
    }
    for (const glm::vec3& p : cpos) {
        if (!state.PosDic.count(p)) {
            return {true, p};
        }
    }
    return {};
}

GetPosArg House::GetFirePos(const std::vector<glm::vec3>& cpos) const {
    for (const glm::vec3& p : cpos) {
        if (!State().FireDics.count(p)) {
            return {true, p};
        }
    }
    return {};
}

std::string House::OfferingAsset(const DRItem& row) const {
    return IsTableKind(row.Type) ? AssetUtility::GetGPAsset(row.AssetName)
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
    int size = 6;
    float lift = 3;
    float x = pos.x;
    bool flower = false;
    if (row->Type == 8) {
        if (row->DesignType == "鲜花") {
            flower = true;
            lift = 2.5f;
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
        if (row->DesignType == "花篮") {
            size = 3;
            lift = (row->DesignName == "铭记于心" || row->DesignName == "虔诚思念") ? 1.0f : 3.0f;
        } else {
            size = 2;
        }
        if (row->DesignType == "花篮" || row->DesignType == "花圈") {
            isHasDown = true;
        }
    }
    if (row->DesignType == "酒水") {
        size = 4;
    }
    const bool animal = IsWholeAnimal(row->DesignName);
    if (animal) {
        if (std::find(qzy.begin(), qzy.end(), row->DesignName) == qzy.end()) {
            qzy.push_back(row->DesignName);
        }
        size = 3;
        lift = 4;
    } else if (row->DesignType != "花圈" && row->DesignType != "花篮") {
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
        if (IsTableKind(row->Type) && !animal) {
            ++centitiesCount;
        }
        ShowProp(kGroupProp, OfferingAsset(*row), std::move(arg));
        return;
    }
    arg.V3Pos = existing->GetPos();
    arg.needDel = true;
    ShowProp(kGroupTemp, OfferingAsset(*row), std::move(arg));
}

void House::CreateThurification(int cID, const glm::vec3& pos, bool needAnim) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row) {
        return;
    }
    UserInfoCompoent& state = State();
    auto it = std::find_if(state.Entities.begin(), state.Entities.end(),
                           [&](EntityBase* e) { return e->GetDesignType() == row->DesignType; });
    if (it != state.Entities.end()) {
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

void House::CreateCandles(int cID, const std::vector<glm::vec3>& pos, bool needamin) {
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row || pos.size() < 2) {
        return;
    }
    UserInfoCompoent& state = State();
    std::vector<EntityBase*> old;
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

void House::CreateHQ(int cID, const glm::vec3& pos, bool needAnim, bool jumpKey) {
    (void)jumpKey;  // the outcome is the same either way
    const DRItem* row = m_deps.itemRow ? m_deps.itemRow(cID) : nullptr;
    if (!row) {
        return;
    }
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

engine::Routine LightFire(House& house, engine::EntityManager& entities, int entityId, std::string asset,
                          DRItem row, glm::vec3 pos) {
    Goods* fire = co_await AwaitableExtension::AwaitShowEntity<Goods>(entities, entityId, "Goods", asset,
                                                                      House::kGroupHuoGong);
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

void House::RemoveFire(EntityBase& entityBase) {
    UserInfoCompoent& state = State();
    state.FireDics.erase(entityBase.v3Key);
    HideEntity(entityBase);
    if (state.FireDics.empty() && Fire) {
        Fire->SetActive(false);
    }
}

void House::RefreshHPos() {
    UserInfoCompoent& state = State();
    const int k = RowCount(centitiesCount);
    if (engine::SceneServices* services = Services(); services && services->Events) {
        services->Events->Fire(this, CameraInitSizeEventArgs::Create(k, isHasDown));
    }
    for (EntityBase* e : state.EntitiesH) {
        const std::string type = e->GetDesignType();
        if (type == "花圈" || type == "花篮") {
            continue;
        }
        const float x = e->GetXPos();
        if (x < 0) {
            e->SetXPos(LeftFlowerSlot(k));
        } else if (x > 0) {
            e->SetXPos(RightFlowerSlot(k));
        }
    }
    for (EntityBase* e : state.Entities) {
        const bool flower = e->GetDesignType() == "鲜花";
        if (!(IsTableKind(e->GetItemType()) || flower) || IsWholeAnimal(e->GetDesignName())) {
            continue;
        }
        const float x = flower ? e->GetXPos() : e->v3Key.x;
        e->SetXPos(ShiftForAnimals(x, qzy.size()));
    }
}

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
        state.EntitiesH.push_back(&e);
    }
    state.Entities.push_back(&e);
    RefreshHPos();
    if (!arg.isSX && !arg.isLZ && !arg.isHQ) {
        state.PosDic.emplace(arg.V3Key, &e);
    }
}

void House::ShowOff(EntityBase& e, const PropArg& arg) {
    engine::SceneServices* services = Services();
    if (!services || !services->Tweens) {
        return;
    }
    engine::TweenManager& tweens = *services->Tweens;
    engine::EventBus* bus = services->Events;
    engine::Node& node = e.GetNode();
    const glm::vec3 scale = node.LocalScale();
    const int id = e.Id();
    node.SetPosition(kFrontOfHall);
    if (bus) {
        bus->Fire(this, CameraTweenEventArgs::Create(arg.V3Pos, 0, id));
    }
    node.SetLocalScale(scale * static_cast<float>(arg.size));
    const glm::vec3 target = arg.V3Pos;
    const glm::vec3 pause = arg.endPos;
    const bool needDel = arg.needDel;
    const int arrival = arg.rItem && arg.rItem->Type == 8 ? -1 : 1;
    engine::NodeRef ref = node.Ref();
    engine::EntityManager* entities = Entities();
    tweens.DOMove(node, pause, 1)
        ->OnComplete([&tweens, ref, pause, target, needDel, arrival, id, bus, entities] {
            engine::Node* n = ref.Get();
            if (!n) {
                return;
            }
            tweens.DOMove(*n, pause, 1)
                ->OnComplete([&tweens, ref, target, needDel, arrival, id, bus, entities] {
                    engine::Node* m = ref.Get();
                    if (!m) {
                        return;
                    }
                    tweens.DOScale(*m, glm::vec3(1), 0.9f);
                    tweens.DOMove(*m, target, 1)
                        ->OnComplete([ref, target, needDel, arrival, id, bus, entities] {
                            engine::Node* last = ref.Get();
                            if (!last) {
                                return;
                            }
                            last->SetPosition(target);
                            // A short sparkle where the offering comes to rest.
                            if (engine::Node* sparkle = last->Find("sparkle")) {
                                if (auto* emitter = sparkle->GetComponent<engine::ParticleEmitter>()) {
                                    emitter->Burst(emitter->system.settings.maxParticles);
                                }
                            }
                            if (bus) {
                                bus->Fire(nullptr, CameraTweenEventArgs::Create(target, arrival, id));
                            }
                            if (needDel && entities) {
                                entities->HideEntity(id);
                            }
                        });
                });
        });
}

}  // namespace hall
