#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "backend/records/GroupTabletRecords.h"
#include "backend/records/HallRecords.h"
#include "backend/records/OfferingRecords.h"
#include "backend/records/TabletRecords.h"
#include "backend/records/WalletRecords.h"
#include "core/CallBack.h"
#include "core/DRItem.h"
#include "engine/data/DataTable.h"
#include "state/LocalKey.h"

namespace hall {

class EntityBase;
class House;
class HouseGridTra;
class LampGrid;
class SpritesAsset;

// Positions compare exactly, component by component: anchors and the places the server sends back
// are the same rounded numbers.
struct Vec3Less {
    bool operator()(const glm::vec3& a, const glm::vec3& b) const {
        if (a.x != b.x) {
            return a.x < b.x;
        }
        if (a.y != b.y) {
            return a.y < b.y;
        }
        return a.z < b.z;
    }
};

// One gift taken from the buckets: typeId 1 = some are left (num of them), 0 = the last one was
// used, -1 = none was held.
struct GiftListData {
    int typeId = -1;
    int num = 0;
};

// The single in-memory store of the visit: identity, the hall shown, what stands in it, the
// selection, the gifts, the wallet and the local flags.
class UserInfoCompoent {
public:
    UserInfoCompoent();

    // Identity, handed over once by the host's token message.
    // Stores the five fields: token, group id, viewer id, shared group tablet id, share flag. canIn
    // is set first, whatever the message holds.
    void SetToken(const std::string& token);
    // Whether the view was opened on a shared group tablet that is still to be shown.
    bool IsShareTable() const;

    bool IsMainUser() const { return HallInfo.userInfo.userType == 1; }
    bool IsOtherUser() const { return HallInfo.userInfo.userType == 2; }
    bool CanCreate() const { return HallInfo.userInfo.userType == 2 || HallInfo.userInfo.userType == 3; }
    const std::string& ShareSTID() const { return HallInfo.stId; }
    const std::string& AncestralHallId() const { return HallInfo.ancestralHallId; }

    // Gifts the user owns, in three buckets by gift type: below 5, 5, above 5.
    void ClearZPItems();
    // Uses one gift of the item; see GiftListData.
    GiftListData FindItemByID(int goodsID);

    // The tablets picked for a group worship.
    bool AddTabletGrid(const UISingleGridData& singleData);
    bool RemoveTabletGrid(const std::string& tabletID);
    bool HasTabletGrid(const std::string& tabletID) const;
    int GetTabletGridCount() const { return static_cast<int>(selectTabletDatas.size()); }
    void RemoveAllTabletGrid() { selectTabletDatas.clear(); }
    // The selected ids in left-to-right altar order, each followed by ",".
    std::string GetTableGridIds() const;
    // The same ids one by one, as the catalogue takes them.
    std::vector<std::string> PickedTabletIds() const;

    // The group tablet being worshipped.
    std::vector<GoodsItem>& GetGoods() { return groupResult.items; }
    std::vector<GroupTabletItems>& GetTabletDetatilsItemList() { return groupResult.tabletItems; }
    const std::string& GetTabletID() const { return groupResult.groupTabletId; }
    bool IsDeletedWishes() const { return groupResult.isDeletedWishes; }
    bool IsGroupDeleted() const { return groupResult.isDeleted; }
    std::string GetGroupTableGridIds() const;

    // The item table, looked up on first use and kept.
    engine::DataTable<hall::DRItem>* DRItem();

    // Fetches the wallet into UserWallet; the callback (one slot: the last one given) runs on success.
    void RefreshUserWallet(CallBack<> callBack);

    // Loads the small ("IconAssets") and big ("IconBigAssets") icon sets, unless one is loaded
    // already. An asset that is no sprite set, or a failed load, leaves the field empty.
    void LoadUIIcon(bool isUpdate);

    // The hall's background music, looping in the sound group "BG"; started once.
    void PlayBg();
    void StopBg();

    // A flag never written reads true (every guide shows once, music starts on); the first read
    // writes it without saving. Setting a flag saves the store at once.
    bool GetLocalGuideValue(LocalKey key) const;
    void SetLocalGuideValue(LocalKey key, bool kvalue) const;

    bool canIn = false;
    std::string Token;
    std::string GroupID;
    std::string StID;
    std::string ShareGroupTabletID;
    bool ShareFlag = false;
    bool shareEnter = false;

    HallInitResult HallInfo;
    std::map<glm::vec3, EntityBase*, Vec3Less> PosDic;
    std::vector<EntityBase*> Entities;
    std::vector<EntityBase*> EntitiesH;
    std::vector<EntityBase*> EntitiesCMD;
    std::map<glm::vec3, EntityBase*, Vec3Less> FireDics;
    bool IsGetGoods = false;
    House* CHouse = nullptr;
    std::shared_ptr<const hall::HouseGridTra> HouseGridTra;
    // Which screen buys, sent as a purchase's target.
    static constexpr int kTargetFire = 1;
    static constexpr int kTargetShop = 2;
    int cTarget = 0;
    std::array<std::vector<GiftListItemsItem>, 3> ZPitems;
    std::shared_ptr<SpritesAsset> m_SpritesAsset;
    std::shared_ptr<SpritesAsset> m_SpritesBigAsset;
    std::vector<LampGrid*> LampGrids;
    WalletResult UserWallet;
    CallBack<> callBack;
    int bgMusicInd = 0;
    bool isPlayBg = false;
    std::vector<UISingleGridData> selectTabletDatas;
    GroupTabletResult groupResult;
    int TabletsCount = 0;

private:
    engine::DataTable<hall::DRItem>* dataTable = nullptr;
};

}  // namespace hall
