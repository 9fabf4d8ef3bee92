#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "backend/ApiSend.h"
#include "backend/records/TabletRecords.h"
#include "core/CallBack.h"
#include "core/DRItem.h"
#include "engine/events/EventBus.h"
#include "engine/render/Texture.h"
#include "hall/EntityBase.h"
#include "hall/HallTableArgs.h"
#include "hall/PropArg.h"

namespace engine {
class EntityManager;
class Node;
class ShowEntitySuccessEventArgs;
}  // namespace engine

namespace hall {

class HallTable;
class UserInfoCompoent;

// What the hall reaches outside the scene: the backend, pictures, toasts and the item table. The
// defaults go through GameEntry; tests hand in their own.
struct HouseDeps {
    ApiSender send;
    std::function<void(const std::string&, CallBack<bool, std::shared_ptr<engine::Texture>>)> getPic;
    std::function<void(const std::string&)> toast;
    std::function<const DRItem*(int)> itemRow;
    static HouseDeps FromGameEntry();
};

// The hall controller: stands the tablets in their three rows and places offerings, lamps and
// fires. Screens reach it through the user and hall state's CHouse.
class House : public EntityBase {
public:
    static constexpr const char* kGroupPWBase = "PWBase";
    static constexpr const char* kGroupPW = "PW";
    static constexpr const char* kGroupProp = "Prop";
    static constexpr const char* kGroupTemp = "TEMP";
    static constexpr const char* kGroupCMD = "CMD";
    static constexpr const char* kGroupHuoGong = "HuoGong";
    static constexpr const char* kTabletAsset = "PWX";

    // Tablets.
    engine::Node* pwBasePar = nullptr;
    engine::Node* pwPar = nullptr;
    std::vector<HallTable*> pwClicks;
    bool isEnter = false;
    int cCenter = 0;
    int cCenterOffset = 0;
    int baseCount = 0;

    // Offerings.
    std::vector<std::string> qzy;
    int centitiesCount = 0;
    bool isHasDown = false;
    engine::Node* Fire = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetDeps(HouseDeps deps) { m_deps = std::move(deps); }
    const HouseDeps& Deps() const { return m_deps; }

    // Tablets.
    void LoadPWBase(CallBack<> callBack);
    void OnPWClick(HallTable* hallTable);
    void OnPWClick(const UISingleGridData& singleGridData);
    void RemovePW(const std::string& id, int pwindex, const UISingleGridData& uISingleGrid,
                  HallTable* hallTable);
    void OnUserEnter();
    void SetBasePar(engine::Node* par);
    void DesSelectPw();
    void DesAll();
    void HideEntityGroup(const std::string& groupName);
    // Slot of the n-th selected tablet (from 1): 0, +1, -1, +2, -2, ...
    static int SelectionSlot(int n);
    // Local x of the altar row's container for n tablets.
    static int AltarOffset(int n);

    // Offerings.
    GetPosArg GetPos(const std::vector<glm::vec3>& cpos, int id) const;
    GetPosArg GetFirePos(const std::vector<glm::vec3>& cpos) const;
    void CreateGoods(int cID, const glm::vec3& pos, bool needAnim);
    void CreateThurification(int cID, const glm::vec3& pos, bool needAnim);
    void CreateCandles(int cID, const std::vector<glm::vec3>& pos, bool needamin);
    void CreateHQ(int cID, const glm::vec3& pos, bool needAnim, bool jumpKey);
    void CreateLamps(int cID, const std::vector<glm::vec3>& pos, int timeRoaming, bool needanim);
    void CreateFire(int id, const glm::vec3& pos);
    void RemoveFire(EntityBase& entityBase);
    void RefreshHPos();
    // Row count of the table for the number of table offerings placed.
    static int RowCount(int n);
    static float RightFlowerSlot(int k);
    static float LeftFlowerSlot(int k);
    // The whole-animal shift of an x on the table, with wholeAnimals of them standing.
    static float ShiftForAnimals(float x, size_t wholeAnimals);

private:
    engine::EntityManager* Entities() const;
    UserInfoCompoent& State() const;
    void ShowTablet(const char* group, HallTableArgs args);
    void ShowProp(const char* group, const std::string& asset, PropArg arg);
    std::string OfferingAsset(const DRItem& row) const;
    void OnEntityShown(const engine::ShowEntitySuccessEventArgs& e);
    void PlaceOffering(EntityBase& e, const PropArg& arg);
    void ShowOff(EntityBase& e, const PropArg& arg);
    void HideEntity(EntityBase& e);

    HouseDeps m_deps;
    engine::EventSubscription m_shown;
    engine::EventSubscription m_showFailed;
};

}  // namespace hall
