/*
 * Maps group tablet data between JSON and structs through the Fields tables, which pair each key
 * with a member. Two shapes exist: GroupTabletResult is one group with its members and placed
 * offerings, and GroupTabletListResult is a page of list rows, without the answer's envelope.
 * Nested vectors use their element type's own mapping, so a change to ImgInfo or GoodsItem shows
 * in these records too.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"
#include "backend/records/TabletRecords.h"

namespace hall {

// One member of a group tablet, nested in GroupTabletResult. relation and relationKey are separate
// keys of the same type, so a crossed pair in Fields would compile and swap them silently.
struct GroupTabletItems {
    std::string tabletId;
    std::string name;
    std::string relation;
    std::vector<ImgInfo> images;
    std::string relationKey;
    std::string stId;
    int32_t sort = 0;
    int32_t createTime = 0;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"tabletId", &GroupTabletItems::tabletId},
                          JsonField{"name", &GroupTabletItems::name},
                          JsonField{"relation", &GroupTabletItems::relation},
                          JsonField{"images", &GroupTabletItems::images},
                          JsonField{"relationKey", &GroupTabletItems::relationKey},
                          JsonField{"stId", &GroupTabletItems::stId},
                          JsonField{"sort", &GroupTabletItems::sort},
                          JsonField{"createTime", &GroupTabletItems::createTime}};
    }
};

// A group tablet standing in front of the altar, with the offerings in place.
struct GroupTabletResult {
    std::string groupTabletId;
    std::vector<GroupTabletItems> tabletItems;
    std::vector<GoodsItem> items;
    bool isDeleted = false;
    bool isDeletedWishes = false;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"groupTabletId", &GroupTabletResult::groupTabletId},
                          JsonField{"tabletItems", &GroupTabletResult::tabletItems},
                          JsonField{"items", &GroupTabletResult::items},
                          JsonField{"isDeleted", &GroupTabletResult::isDeleted},
                          JsonField{"isDeletedWishes", &GroupTabletResult::isDeletedWishes}};
    }
};

struct GroupTabletListRecordsItem {
    // The key is tabletItems as in GroupTabletResult, but the element type differs, so the two
    // lists cannot be assigned to each other.
    std::vector<TabletDetatilsTabletsItem> tabletItems;
    int32_t amount = 0;
    bool isDeleted = false;
    std::string groupTabletId;
    std::string ownerId;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"tabletItems", &GroupTabletListRecordsItem::tabletItems},
                          JsonField{"amount", &GroupTabletListRecordsItem::amount},
                          JsonField{"isDeleted", &GroupTabletListRecordsItem::isDeleted},
                          JsonField{"groupTabletId", &GroupTabletListRecordsItem::groupTabletId},
                          JsonField{"ownerId", &GroupTabletListRecordsItem::ownerId}};
    }
};

using GroupTabletListResult = Page<GroupTabletListRecordsItem>;

}  // namespace hall
