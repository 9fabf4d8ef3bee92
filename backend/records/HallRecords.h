#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"

namespace hall {

// A person on the hall's default tablet.
struct TabletsItem {
    std::string deathTime;
    std::vector<ImgInfo> images;
    std::string tabletItemId;
    std::string name;
    std::string stId;
    std::string birthTime;
    std::string biography;
    int32_t sort = 0;
    // Kinship term.
    std::string relation;

    static constexpr auto Fields() {
        return std::tuple{Field{"deathTime", &TabletsItem::deathTime},
                          Field{"images", &TabletsItem::images},
                          Field{"tabletItemId", &TabletsItem::tabletItemId},
                          Field{"name", &TabletsItem::name},
                          Field{"stId", &TabletsItem::stId},
                          Field{"birthTime", &TabletsItem::birthTime},
                          Field{"biography", &TabletsItem::biography},
                          Field{"sort", &TabletsItem::sort},
                          Field{"relation", &TabletsItem::relation}};
    }
};

struct DefaultTablet {
    std::string id;
    int32_t amount = 0;
    std::vector<TabletsItem> tablets;
    std::vector<WorshipListItem> worshipList;
    std::vector<std::string> items;
    std::string isEdit;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"id", &DefaultTablet::id},           Field{"amount", &DefaultTablet::amount},
            Field{"tablets", &DefaultTablet::tablets}, Field{"worshipList", &DefaultTablet::worshipList},
            Field{"items", &DefaultTablet::items},     Field{"isEdit", &DefaultTablet::isEdit}};
    }
};

struct HallInitResult {
    // Empty when the group has no hall.
    std::string ancestralHallId;
    // The viewer's id, used for sharing.
    std::string stId;
    UserInfo userInfo;
    DefaultTablet defaultTablet;

    static constexpr auto Fields() {
        return std::tuple{Field{"ancestralHallId", &HallInitResult::ancestralHallId},
                          Field{"stId", &HallInitResult::stId}, Field{"userInfo", &HallInitResult::userInfo},
                          Field{"defaultTablet", &HallInitResult::defaultTablet}};
    }
};

// A family-tree member's card.
struct TabletUserInfo {
    std::string name;
    int32_t sex = 0;
    std::string picture;
    std::string generationText;
    std::string fatherName;
    std::string motherName;
    std::string mateName;
    // Registered home address.
    std::string hjAddress;
    std::string introduction;
    std::string genealogyName;

    static constexpr auto Fields() {
        return std::tuple{Field{"name", &TabletUserInfo::name},
                          Field{"sex", &TabletUserInfo::sex},
                          Field{"picture", &TabletUserInfo::picture},
                          Field{"generationText", &TabletUserInfo::generationText},
                          Field{"fatherName", &TabletUserInfo::fatherName},
                          Field{"motherName", &TabletUserInfo::motherName},
                          Field{"mateName", &TabletUserInfo::mateName},
                          Field{"hjAddress", &TabletUserInfo::hjAddress},
                          Field{"introduction", &TabletUserInfo::introduction},
                          Field{"genealogyName", &TabletUserInfo::genealogyName}};
    }
};

// A tablet standing in the hall's altar row.
struct TabletListResultItem {
    std::string tabletItemId;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string birthTime;
    std::string deathTime;
    std::string biography;
    std::vector<ImgInfo> images;
    int32_t sort = 0;
    std::string stId;
    int32_t createTime = 0;
    std::string id;
    int32_t amount = 0;
    bool isDeleted = false;
    int32_t isGroup = 0;
    std::string ownerId;

    static constexpr auto Fields() {
        return std::tuple{Field{"tabletItemId", &TabletListResultItem::tabletItemId},
                          Field{"name", &TabletListResultItem::name},
                          Field{"relation", &TabletListResultItem::relation},
                          Field{"relationKey", &TabletListResultItem::relationKey},
                          Field{"birthTime", &TabletListResultItem::birthTime},
                          Field{"deathTime", &TabletListResultItem::deathTime},
                          Field{"biography", &TabletListResultItem::biography},
                          Field{"images", &TabletListResultItem::images},
                          Field{"sort", &TabletListResultItem::sort},
                          Field{"stId", &TabletListResultItem::stId},
                          Field{"createTime", &TabletListResultItem::createTime},
                          Field{"id", &TabletListResultItem::id},
                          Field{"amount", &TabletListResultItem::amount},
                          Field{"isDeleted", &TabletListResultItem::isDeleted},
                          Field{"isGroup", &TabletListResultItem::isGroup},
                          Field{"ownerId", &TabletListResultItem::ownerId}};
    }
};

using TabletListRoot = BaseTArgs<std::vector<TabletListResultItem>>;

}  // namespace hall
