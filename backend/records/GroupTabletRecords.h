#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"
#include "backend/records/TabletRecords.h"

namespace hall {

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
        return std::tuple{Field{"tabletId", &GroupTabletItems::tabletId},
                          Field{"name", &GroupTabletItems::name},
                          Field{"relation", &GroupTabletItems::relation},
                          Field{"images", &GroupTabletItems::images},
                          Field{"relationKey", &GroupTabletItems::relationKey},
                          Field{"stId", &GroupTabletItems::stId},
                          Field{"sort", &GroupTabletItems::sort},
                          Field{"createTime", &GroupTabletItems::createTime}};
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
        return std::tuple{Field{"groupTabletId", &GroupTabletResult::groupTabletId},
                          Field{"tabletItems", &GroupTabletResult::tabletItems},
                          Field{"items", &GroupTabletResult::items},
                          Field{"isDeleted", &GroupTabletResult::isDeleted},
                          Field{"isDeletedWishes", &GroupTabletResult::isDeletedWishes}};
    }
};

struct GroupTabletListRecordsItem {
    std::vector<TabletDetatilsTabletsItem> tabletItems;
    int32_t amount = 0;
    bool isDeleted = false;
    std::string groupTabletId;
    std::string ownerId;

    static constexpr auto Fields() {
        return std::tuple{Field{"tabletItems", &GroupTabletListRecordsItem::tabletItems},
                          Field{"amount", &GroupTabletListRecordsItem::amount},
                          Field{"isDeleted", &GroupTabletListRecordsItem::isDeleted},
                          Field{"groupTabletId", &GroupTabletListRecordsItem::groupTabletId},
                          Field{"ownerId", &GroupTabletListRecordsItem::ownerId}};
    }
};

using GroupTabletListResult = Page<GroupTabletListRecordsItem>;

}  // namespace hall
