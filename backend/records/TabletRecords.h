#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"

namespace hall {

// Request body of a tablet creation.
struct TabletCreateRoot {
    std::string ancestralHallId;
    std::string biography;
    TimeData birthData;
    TimeData dieData;
    std::string fatherId;
    // Image ids.
    std::vector<std::string> images;
    std::string name;
    std::string relation;
    std::string relationKey;
    int32_t sort = 0;
    std::string stId;
    int32_t createType = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"ancestralHallId", &TabletCreateRoot::ancestralHallId},
                          Field{"biography", &TabletCreateRoot::biography},
                          Field{"birthData", &TabletCreateRoot::birthData},
                          Field{"dieData", &TabletCreateRoot::dieData},
                          Field{"fatherId", &TabletCreateRoot::fatherId},
                          Field{"images", &TabletCreateRoot::images},
                          Field{"name", &TabletCreateRoot::name},
                          Field{"relation", &TabletCreateRoot::relation},
                          Field{"relationKey", &TabletCreateRoot::relationKey},
                          Field{"sort", &TabletCreateRoot::sort},
                          Field{"stId", &TabletCreateRoot::stId},
                          Field{"createType", &TabletCreateRoot::createType}};
    }
};

// Request body that adds a father for a grandson.
struct TabletSonCreateRoot {
    std::string ancestralHallId;
    std::string name;
    std::string relationKey;

    static constexpr auto Fields() {
        return std::tuple{Field{"ancestralHallId", &TabletSonCreateRoot::ancestralHallId},
                          Field{"name", &TabletSonCreateRoot::name},
                          Field{"relationKey", &TabletSonCreateRoot::relationKey}};
    }
};

// The result is the new tablet's (or member's) id.
using TabletCreateBackRoot = BaseTArgs<std::string>;

struct ImageListItem {
    std::string imageId;
    std::string imageUrl;

    static constexpr auto Fields() {
        return std::tuple{Field{"imageId", &ImageListItem::imageId},
                          Field{"imageUrl", &ImageListItem::imageUrl}};
    }
};

// Request body of a tablet edit, sent as a JSON array holding one of these.
struct TableCreate {
    std::string biography;
    std::string birthTime;
    std::string deathTime;
    std::vector<ImageListItem> imageList;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string stId;
    std::string tabletItemId;

    static constexpr auto Fields() {
        return std::tuple{Field{"biography", &TableCreate::biography},
                          Field{"birthTime", &TableCreate::birthTime},
                          Field{"deathTime", &TableCreate::deathTime},
                          Field{"imageList", &TableCreate::imageList},
                          Field{"name", &TableCreate::name},
                          Field{"relation", &TableCreate::relation},
                          Field{"relationKey", &TableCreate::relationKey},
                          Field{"stId", &TableCreate::stId},
                          Field{"tabletItemId", &TableCreate::tabletItemId}};
    }
};

// Price of making a moving picture.
struct PictureUseInfo {
    int32_t cost = 0;
    int32_t originalCost = 0;
    int32_t balance = 0;
    std::string description;
    std::string buttonText;
    // First use.
    bool isFist = false;

    static constexpr auto Fields() {
        return std::tuple{Field{"cost", &PictureUseInfo::cost},
                          Field{"originalCost", &PictureUseInfo::originalCost},
                          Field{"balance", &PictureUseInfo::balance},
                          Field{"description", &PictureUseInfo::description},
                          Field{"buttonText", &PictureUseInfo::buttonText},
                          Field{"isFist", &PictureUseInfo::isFist}};
    }
};

// A family member to pick as a name or as a son.
struct SonItem {
    std::string id;
    std::string name;
    std::string picture;
    std::string fatherId;
    std::string fatherName;

    static constexpr auto Fields() {
        return std::tuple{Field{"id", &SonItem::id}, Field{"name", &SonItem::name},
                          Field{"picture", &SonItem::picture}, Field{"fatherId", &SonItem::fatherId},
                          Field{"fatherName", &SonItem::fatherName}};
    }
};
// The member list answers the same shape.
using MemberListItem = SonItem;

using SonListRoot = BaseTArgs<std::vector<SonItem>>;
using MemberListRoot = SortedTArgs<std::vector<MemberListItem>>;

struct GetRelationGrid {
    // Shown.
    std::string relationName;
    // Sent back.
    std::string relationKey;

    static constexpr auto Fields() {
        return std::tuple{Field{"relationName", &GetRelationGrid::relationName},
                          Field{"relationKey", &GetRelationGrid::relationKey}};
    }
};

using GetRelationRoot = BaseTArgs<std::vector<GetRelationGrid>>;

// A person on a tablet, with both dates.
struct TabletDetatilsTabletsItem {
    std::string tabletItemId;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string birthTime;
    std::string deathTime;
    TimeData birthData;
    TimeData dieData;
    std::string biography;
    std::vector<ImgInfo> images;
    std::string sort;
    std::string stId;

    static constexpr auto Fields() {
        return std::tuple{Field{"tabletItemId", &TabletDetatilsTabletsItem::tabletItemId},
                          Field{"name", &TabletDetatilsTabletsItem::name},
                          Field{"relation", &TabletDetatilsTabletsItem::relation},
                          Field{"relationKey", &TabletDetatilsTabletsItem::relationKey},
                          Field{"birthTime", &TabletDetatilsTabletsItem::birthTime},
                          Field{"deathTime", &TabletDetatilsTabletsItem::deathTime},
                          Field{"birthData", &TabletDetatilsTabletsItem::birthData},
                          Field{"dieData", &TabletDetatilsTabletsItem::dieData},
                          Field{"biography", &TabletDetatilsTabletsItem::biography},
                          Field{"images", &TabletDetatilsTabletsItem::images},
                          Field{"sort", &TabletDetatilsTabletsItem::sort},
                          Field{"stId", &TabletDetatilsTabletsItem::stId}};
    }
};

// One tablet, single or double, with its offerings.
struct TabletDetatilsResult {
    std::string id;
    // Number of persons on it.
    int32_t amount = 0;
    std::vector<TabletDetatilsTabletsItem> tablets;
    std::vector<worshipListItem> worshipList;
    std::vector<GoodsItem> items;
    bool isEdit = false;
    bool isDeleted = false;
    UserInfo userInfo;

    static constexpr auto Fields() {
        return std::tuple{Field{"id", &TabletDetatilsResult::id},
                          Field{"amount", &TabletDetatilsResult::amount},
                          Field{"tablets", &TabletDetatilsResult::tablets},
                          Field{"worshipList", &TabletDetatilsResult::worshipList},
                          Field{"items", &TabletDetatilsResult::items},
                          Field{"isEdit", &TabletDetatilsResult::isEdit},
                          Field{"isDeleted", &TabletDetatilsResult::isDeleted},
                          Field{"userInfo", &TabletDetatilsResult::userInfo}};
    }
};

// One single tablet in a list; also an entry of the tablet selection.
struct UISingleGridData {
    bool isDeleted = false;
    std::string deathTime;
    std::vector<ImgInfo> images;
    int32_t amount = 0;
    std::string name;
    std::string birthTime;
    std::string biography;
    std::string id;
    std::string relation;

    static constexpr auto Fields() {
        return std::tuple{Field{"isDeleted", &UISingleGridData::isDeleted},
                          Field{"deathTime", &UISingleGridData::deathTime},
                          Field{"images", &UISingleGridData::images},
                          Field{"amount", &UISingleGridData::amount},
                          Field{"name", &UISingleGridData::name},
                          Field{"birthTime", &UISingleGridData::birthTime},
                          Field{"biography", &UISingleGridData::biography},
                          Field{"id", &UISingleGridData::id},
                          Field{"relation", &UISingleGridData::relation}};
    }
};

using SingleListResult = Page<UISingleGridData>;
using SingleListRoot = BaseTArgs<SingleListResult>;

using DelRoot = SortedTArgs<std::string>;

}  // namespace hall
