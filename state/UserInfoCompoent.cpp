/*
 * Holds the state of a visit and the operations that change it. SetToken fills the identity, and
 * its token goes out with the wallet request. The gift buckets and picked tablets are changed in
 * memory only, while the guide flags go through to the settings store. Wallet, icons and music
 * arrive later through callbacks that write into this object, so it must outlive the requests it
 * has started.
 */
#include "state/UserInfoCompoent.h"

#include "backend/HallApi.h"
#include "backend/RequestRecord.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/data/DataTableManager.h"
#include "engine/resource/AssetDatabase.h"
#include "engine/settings/Settings.h"
#include "engine/sound/SoundPlayer.h"
#include "state/SpritesAsset.h"

namespace hall {

UserInfoCompoent::UserInfoCompoent() = default;

void UserInfoCompoent::SetToken(const std::string& token) {
    canIn = true;
    auto fields = engine::Split(token, ',');
    // A missing field reads as empty text, so a short message overwrites the old values instead of
    // leaving them from an earlier call.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    Token = field(0);
    GroupID = field(1);
    StID = field(2);
    ShareGroupTabletID = field(3);
    auto flag = fields.size() > 4 ? engine::ParseBool(fields[4]) : std::nullopt;
    ShareFlag = flag.value_or(false);
    shareEnter = ShareFlag;
    // Never log the message itself: its first field is the access token.
    if (fields.size() < 5) {
        engine::Log::Warning("token message has " + std::to_string(fields.size()) +
                             " of 5 fields; the missing ones stay empty");
    } else if (!flag) {
        engine::Log::Warning("token message share flag is neither true nor false; taken as false");
    }
}

bool UserInfoCompoent::IsShareTable() const {
    // The message may carry the word null as text, which would otherwise pass as a real id below.
    if (ShareGroupTabletID == "null") {
        return false;
    }
    if (ShareFlag) {
        return !ShareGroupTabletID.empty();
    }
    return false;
}

bool UserInfoCompoent::GetLocalGuideValue(LocalKey key) const {
    auto& settings = GameEntry::Setting();
    const std::string name = LocalKeyName(key);
    if (!settings.HasSetting(name)) {
        // Const still holds here: the write goes to the settings service, not to a member of this
        // object.
        settings.SetBool(name, true);
    }
    return settings.GetBool(name, true);
}

void UserInfoCompoent::SetLocalGuideValue(LocalKey key, bool kvalue) const {
    auto& settings = GameEntry::Setting();
    settings.SetBool(LocalKeyName(key), kvalue);
    settings.Save();
}

void UserInfoCompoent::ClearZPItems() {
    for (auto& bucket : ZPitems) {
        bucket.clear();
    }
}

// Lowers the count in the bucket itself: 3 held becomes 2 and answers typeId 1 with num 2; 1 held
// becomes 0 and answers typeId 0. The used-up entry stays in its bucket with a count of 0.
GiftListData UserInfoCompoent::FindItemByID(int goodsID) {
    GiftListItemsItem* match = nullptr;
    for (auto& bucket : ZPitems) {
        for (auto& item : bucket) {
            if (item.itemId == goodsID) {
                match = &item;  // the last match counts
            }
        }
    }
    GiftListData result;
    if (match == nullptr) {
        return result;
    }
    if (match->itemNum == 1) {
        match->itemNum = 0;
        result.typeId = 0;
        return result;
    }
    match->itemNum -= 1;
    if (match->itemNum >= 1) {
        result.typeId = 1;
        result.num = match->itemNum;
    }
    return result;
}

// Refuses an id already picked. New picks go to the end, because GetTableGridIds derives each
// tablet's side from its index here.
bool UserInfoCompoent::AddTabletGrid(const UISingleGridData& singleData) {
    if (HasTabletGrid(singleData.id)) {
        return false;
    }
    selectTabletDatas.push_back(singleData);
    return true;
}

// Later picks move up one index and may change sides: with A, B, C, D picked the row is C,A,B,D,
// and after removing A it is D,B,C.
bool UserInfoCompoent::RemoveTabletGrid(const std::string& tabletID) {
    for (auto it = selectTabletDatas.begin(); it != selectTabletDatas.end(); ++it) {
        if (it->id == tabletID) {
            // The erase invalidates the iterator, so the loop must be left at once.
            selectTabletDatas.erase(it);
            return true;
        }
    }
    return false;
}

bool UserInfoCompoent::HasTabletGrid(const std::string& tabletID) const {
    for (const auto& data : selectTabletDatas) {
        if (data.id == tabletID) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> UserInfoCompoent::PickedTabletIds() const {
    std::vector<std::string> ids;
    for (auto& id : engine::Split(GetTableGridIds(), ',')) {
        // The id list ends in a comma, so splitting it can leave an empty last piece.
        if (!id.empty()) {
            ids.push_back(std::move(id));
        }
    }
    return ids;
}

std::string UserInfoCompoent::GetTableGridIds() const {
    // The choice row stands 0, +1, -1, +2, ...: even picks go to the front, odd ones to the back.
    std::vector<const std::string*> order;
    // Picks A, B, C, D build up as A, then A B, then C A B, then C A B D, giving "C,A,B,D,". The
    // pointers stay valid because the selection is not changed meanwhile.
    for (size_t i = 0; i < selectTabletDatas.size(); ++i) {
        const std::string* id = &selectTabletDatas[i].id;
        if (i % 2 == 0) {
            order.insert(order.begin(), id);
        } else {
            order.push_back(id);
        }
    }
    std::string ids;
    for (const auto* id : order) {
        ids += *id + ",";
    }
    return ids;
}

std::string UserInfoCompoent::GetGroupTableGridIds() const {
    std::string ids;
    for (const auto& item : groupResult.tabletItems) {
        ids += item.tabletId + ",";
    }
    return ids;
}

engine::DataTable<hall::DRItem>* UserInfoCompoent::DRItem() {
    // A null result is not kept as final: the next call looks the table up again.
    if (dataTable == nullptr) {
        dataTable = GameEntry::DataTable().GetDataTable<hall::DRItem>("Item");
    }
    return dataTable;
}

void UserInfoCompoent::RefreshUserWallet(CallBack<> callBack) {
    // Kept in the member, not in the request, so a second call before the first reply replaces the
    // callback that reply will run.
    this->callBack = std::move(callBack);
    const ApiSender send = [this](const ApiRequest& request, XWebRequest::TextCallBack done) {
        SendApiRequest(GameEntry::XWebRequest(), request, Token, std::move(done));
    };
    RequestRecord<WalletResult>(send, api::Wallet(), {}, [this](WalletResult wallet) {
        // Stored before the callback runs, so that the callback already sees the new wallet.
        UserWallet = std::move(wallet);
        Invoke(this->callBack);
    });
}

void UserInfoCompoent::LoadUIIcon(bool) {
    if (m_SpritesAsset || m_SpritesBigAsset) {
        return;
    }
    auto load = [](const std::string& name, std::shared_ptr<SpritesAsset>& into) {
        engine::AssetDatabase::LoadCallbacks callbacks;
        // The reference names the member itself, so it is still good after load returns and the
        // result lands directly in the field.
        callbacks.success = [&into](const std::shared_ptr<engine::Asset>& asset) {
            into = SpritesAsset::FromAsset(asset);
        };
        GameEntry::Resource().LoadAsset(AssetUtility::GetAssets(name), std::move(callbacks));
    };
    load("IconAssets", m_SpritesAsset);
    load("IconBigAssets", m_SpritesBigAsset);
}

void UserInfoCompoent::PlayBg() {
    if (isPlayBg) {
        return;
    }
    // Set before the clip is requested, so a second call during loading does not start another
    // load.
    isPlayBg = true;
    // Started without data just to obtain an id that the later reply can be checked against.
    bgMusicInd = GameEntry::Sound().PlaySound("BG", {}, true);
    const int serial = bgMusicInd;
    engine::AssetDatabase::LoadCallbacks callbacks;
    // The clip arrives a frame later; it plays under the serial id handed out now, unless stopped.
    callbacks.success = [this, serial](const std::shared_ptr<engine::Asset>& asset) {
        const auto* clip = dynamic_cast<const engine::BytesAsset*>(asset.get());
        // Drops the clip if the music was stopped, or if bgMusicInd has changed since this load
        // began.
        if (clip == nullptr || !isPlayBg || bgMusicInd != serial) {
            return;
        }
        // The id is replaced by that of the sound with data, which is the one StopBg must stop.
        bgMusicInd = GameEntry::Sound().PlaySound(
            "BG", std::vector<uint8_t>(clip->Bytes().begin(), clip->Bytes().end()), true);
    };
    callbacks.failure = [](const std::string& key, const std::string& error) {
        engine::Log::Warning("cannot load the music " + key + ": " + error);
    };
    GameEntry::Resource().LoadAsset(AssetUtility::GetMusicAsset("bg"), std::move(callbacks));
}

void UserInfoCompoent::StopBg() {
    // Cleared so that a clip still loading is dropped on arrival and PlayBg can start anew.
    isPlayBg = false;
    GameEntry::Sound().StopSound(bgMusicInd);
}

}  // namespace hall
