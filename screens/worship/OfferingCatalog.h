#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "backend/records/CommonRecords.h"
#include "backend/records/OfferingRecords.h"
#include "core/DRItem.h"
#include "engine/data/DataTable.h"
#include "screens/worship/GoodsGridData.h"

namespace hall {

using ItemTable = engine::DataTable<DRItem>;
using GiftBuckets = std::array<std::vector<GiftListItemsItem>, 3>;

// Which cabinet an item belongs to is the first digit of its id, read from its decimal text.
bool IdStartsWith(int32_t id, std::string_view prefix);
// The rows whose id starts with prefix, in table order.
std::vector<const DRItem*> RowsWithIdPrefix(const ItemTable& table, std::string_view prefix);

// Gifts of a type below 5 go to bucket 0, of type 5 (fire offerings) to bucket 1, above 5 to 2.
size_t GiftBucketOf(int32_t giftType);
// Appends the gifts of a gift-list answer to their buckets, in answer order (the caller empties
// the buckets first).
void DistributeGiftList(GiftBuckets& buckets, const std::vector<GiftListResultItem>& result);

// The size of a cabinet's scroll content: four grids a row, 261 high each row.
glm::vec2 CabinetSize(size_t gridCount);

// Text lengths count characters, not bytes: names are Chinese.
size_t CharCount(std::string_view text);
std::string FirstChars(std::string_view text, size_t count);
// Width of a goods grid's name plate: 40 a character, from 120 up to 160.
float NamePlateWidth(std::string_view name);
inline constexpr float kNamePlateHeight = 44;
// A fire cabinet caption longer than three characters needs the wide plate.
bool NeedsWidePlate(std::string_view caption);

// One tab of the offering shop: the id prefix it shows and the gift bucket listed before it.
struct ShopCabinet {
    int tabIndex;
    int idPrefix;
    std::optional<size_t> giftBucket;  // none for the lamps
};
// In the order the shop builds them.
const std::array<ShopCabinet, 4>& ShopCabinets();

// The grids of a goods cabinet: the gifts first (each with its count), then the items on sale.
// Items that are not on sale get no grid but still count towards the cabinet's size.
struct GoodsCabinetPlan {
    struct Gift {
        GoodsGridData data;
        int32_t count = 0;
    };
    std::vector<Gift> gifts;
    std::vector<GoodsGridData> goods;
    glm::vec2 size{0};
};
// Nothing at all (not even the gifts) when the cabinet has no rows. Gifts of an item the table
// does not know are left out.
std::optional<GoodsCabinetPlan> PlanGoodsCabinet(const std::vector<const DRItem*>& rows,
                                                 const std::vector<GiftListItemsItem>& gifts,
                                                 const ItemTable& table);

// The lamp grids of the lamp cabinet, each with the seconds an owned lamp of its kind has left.
struct LampCabinetPlan {
    struct Lamp {
        LampGridData data;
        std::optional<int32_t> remaining;
    };
    std::vector<Lamp> lamps;
    glm::vec2 size{0};
};
std::optional<LampCabinetPlan> PlanLampCabinet(const std::vector<const DRItem*>& rows,
                                               const std::vector<GoodsItem>& owned);
// The owned offerings that are lamps.
std::vector<const GoodsItem*> OwnedLamps(const std::vector<GoodsItem>& owned);

// The fire offerings grouped by their design type: groups in order of first appearance, the rows
// of a group in table order.
struct DesignTypeGroup {
    std::string designType;
    std::vector<const DRItem*> rows;
};
std::vector<DesignTypeGroup> GroupByDesignType(const std::vector<const DRItem*>& rows);

}  // namespace hall
