/*
 * Holds the records for the hall's opening answer, its altar row and the family-tree card, each
 * with a Fields table from JSON key to member. HallInitResult nests a UserInfo and a
 * DefaultTablet, which in turn holds people and their pictures, so a picture's address is reached
 * as defaultTablet.tablets[0].images[0].imageUrl. TabletListRoot puts the altar row into the
 * common envelope as a bare array, not a Page, so it brings no totals. The structs carry data only
 * and check nothing.
 */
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
    // Birth and death are plain text here, not TimeData, so they cannot be compared as dates
    // without parsing.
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

    // Each key is a literal of its own: renaming a member leaves the JSON unchanged, while a new
    // member is not mapped until it gets an entry here.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"deathTime", &TabletsItem::deathTime},
                          JsonField{"images", &TabletsItem::images},
                          JsonField{"tabletItemId", &TabletsItem::tabletItemId},
                          JsonField{"name", &TabletsItem::name},
                          JsonField{"stId", &TabletsItem::stId},
                          JsonField{"birthTime", &TabletsItem::birthTime},
                          JsonField{"biography", &TabletsItem::biography},
                          JsonField{"sort", &TabletsItem::sort},
                          JsonField{"relation", &TabletsItem::relation}};
    }
};

// The tablet nested in HallInitResult. Its vectors start empty, so check tablets before taking the
// first person.
struct DefaultTablet {
    std::string id;
    int32_t amount = 0;
    std::vector<TabletsItem> tablets;
    std::vector<WorshipListItem> worshipList;
    // Plain strings, unlike the items of GroupTabletResult, which are GoodsItem records with
    // positions.
    std::vector<std::string> items;
    // Text rather than bool, so it has to be compared as a string; a bare condition on it does not
    // compile.
    std::string isEdit;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &DefaultTablet::id},
                          JsonField{"amount", &DefaultTablet::amount},
                          JsonField{"tablets", &DefaultTablet::tablets},
                          JsonField{"worshipList", &DefaultTablet::worshipList},
                          JsonField{"items", &DefaultTablet::items},
                          JsonField{"isEdit", &DefaultTablet::isEdit}};
    }
};

struct HallInitResult {
    // Empty when the group has no hall.
    std::string ancestralHallId;
    // The viewer's id, used for sharing.
    std::string stId;
    UserInfo userInfo;
    // Held by value, so it exists even when ancestralHallId is empty; test that id, not this
    // member, to learn whether there is a hall.
    DefaultTablet defaultTablet;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"ancestralHallId", &HallInitResult::ancestralHallId},
                          JsonField{"stId", &HallInitResult::stId},
                          JsonField{"userInfo", &HallInitResult::userInfo},
                          JsonField{"defaultTablet", &HallInitResult::defaultTablet}};
    }
};

// A family-tree member's card.
struct TabletUserInfo {
    std::string name;
    int32_t sex = 0;
    std::string picture;
    std::string generationText;
    // Parents and mate are given as names, not ids, so this card alone does not lead to theirs.
    // All three are strings, so a crossed key in Fields would compile unnoticed.
    std::string fatherName;
    std::string motherName;
    std::string mateName;
    // Registered home address.
    std::string hjAddress;
    std::string introduction;
    std::string genealogyName;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"name", &TabletUserInfo::name},
                          JsonField{"sex", &TabletUserInfo::sex},
                          JsonField{"picture", &TabletUserInfo::picture},
                          JsonField{"generationText", &TabletUserInfo::generationText},
                          JsonField{"fatherName", &TabletUserInfo::fatherName},
                          JsonField{"motherName", &TabletUserInfo::motherName},
                          JsonField{"mateName", &TabletUserInfo::mateName},
                          JsonField{"hjAddress", &TabletUserInfo::hjAddress},
                          JsonField{"introduction", &TabletUserInfo::introduction},
                          JsonField{"genealogyName", &TabletUserInfo::genealogyName}};
    }
};

// A tablet standing in the hall's altar row.
struct TabletListResultItem {
    // Person and tablet data share this one flat record, where DefaultTablet keeps each person in
    // a nested TabletsItem; hence both tabletItemId and id, which are distinct keys.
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
    // A number, while isDeleted above is a bool, so the two are not declared alike despite their
    // similar names.
    int32_t isGroup = 0;
    std::string ownerId;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"tabletItemId", &TabletListResultItem::tabletItemId},
                          JsonField{"name", &TabletListResultItem::name},
                          JsonField{"relation", &TabletListResultItem::relation},
                          JsonField{"relationKey", &TabletListResultItem::relationKey},
                          JsonField{"birthTime", &TabletListResultItem::birthTime},
                          JsonField{"deathTime", &TabletListResultItem::deathTime},
                          JsonField{"biography", &TabletListResultItem::biography},
                          JsonField{"images", &TabletListResultItem::images},
                          JsonField{"sort", &TabletListResultItem::sort},
                          JsonField{"stId", &TabletListResultItem::stId},
                          JsonField{"createTime", &TabletListResultItem::createTime},
                          JsonField{"id", &TabletListResultItem::id},
                          JsonField{"amount", &TabletListResultItem::amount},
                          JsonField{"isDeleted", &TabletListResultItem::isDeleted},
                          JsonField{"isGroup", &TabletListResultItem::isGroup},
                          JsonField{"ownerId", &TabletListResultItem::ownerId}};
    }
};

using TabletListRoot = BaseTArgs<std::vector<TabletListResultItem>>;

}  // namespace hall
