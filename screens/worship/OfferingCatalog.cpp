/*
 * Works out what the offering screens show from the item table, the gifts and the owned offerings,
 * without touching a widget. RowsWithIdPrefix picks the rows of a cabinet, and PlanGoodsCabinet or
 * PlanLampCabinet turns such rows into grid data and a content size. GroupByDesignType splits rows
 * into groups instead. The row and lamp pointers handed around refer to the caller's table or list
 * and own nothing, so that data must outlive them and stay in place.
 */
#include "screens/worship/OfferingCatalog.h"

#include <algorithm>

#include "engine/ui/text/Utf8.h"

namespace hall {

bool IdStartsWith(int32_t id, std::string_view prefix) {
    // Compares text, not value: 1203 matches "1" and "12", while 2103 matches neither.
    return std::string_view(std::to_string(id)).starts_with(prefix);
}

std::vector<const DRItem*> RowsWithIdPrefix(const ItemTable& table, std::string_view prefix) {
    std::vector<const DRItem*> rows;
    for (const DRItem& row : table.GetAllDataRows()) {
        if (IdStartsWith(row.Id, prefix)) {
            rows.push_back(&row);
        }
    }
    return rows;
}

size_t GiftBucketOf(int32_t giftType) {
    if (giftType < 5) {
        return 0;
    }
    return giftType == 5 ? 1 : 2;
}

void DistributeGiftList(GiftBuckets& buckets, const std::vector<GiftListResultItem>& result) {
    for (const GiftListResultItem& entry : result) {
        // Several entries may share a bucket: types 1 and 3 both land in bucket 0, one after the
        // other.
        auto& bucket = buckets[GiftBucketOf(entry.type)];
        bucket.insert(bucket.end(), entry.items.begin(), entry.items.end());
    }
}

glm::vec2 CabinetSize(size_t gridCount) {
    constexpr size_t kPerRow = 4;
    constexpr float kRowHeight = 261;
    // Rounds up, so a part-filled row gets its full height: 5 grids give (5 + 3) / 4 = 2 rows, 522
    // high; no grids give height 0.
    const size_t rows = (gridCount + kPerRow - 1) / kPerRow;
    return {628.0f, static_cast<float>(rows) * kRowHeight};
}

size_t CharCount(std::string_view text) {
    size_t count = 0;
    // Steps by the length of each decoded character, so a three-byte Chinese character counts
    // once.
    for (size_t at = 0; at < text.size(); at += engine::DecodeUtf8At(text, at).length) {
        ++count;
    }
    return count;
}

// Cuts only between characters, never inside one; a text shorter than count comes back whole.
std::string FirstChars(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < text.size(); ++taken) {
        at += engine::DecodeUtf8At(text, at).length;
    }
    return std::string(text.substr(0, at));
}

float NamePlateWidth(std::string_view name) {
    // Up to 3 characters give 120, 4 or more give 160.
    return std::clamp(static_cast<float>(CharCount(name)) * 40.0f, 120.0f, 160.0f);
}

bool NeedsWidePlate(std::string_view caption) {
    return CharCount(caption) > 3;
}

const std::array<ShopCabinet, 4>& ShopCabinets() {
    // Tab index, prefix and bucket do not run in parallel: tab 2 shows prefix 4 with bucket 2, tab
    // 3 shows prefix 3 with bucket 1.
    static const std::array<ShopCabinet, 4> cabinets{{
        {0, 1, std::nullopt},
        {1, 2, size_t{0}},
        {2, 4, size_t{2}},
        {3, 3, size_t{1}},
    }};
    return cabinets;
}

std::optional<GoodsCabinetPlan> PlanGoodsCabinet(const std::vector<const DRItem*>& rows,
                                                 const std::vector<GiftListItemsItem>& gifts,
                                                 const ItemTable& table) {
    if (rows.empty()) {
        return std::nullopt;
    }
    GoodsCabinetPlan plan;
    for (const GiftListItemsItem& gift : gifts) {
        if (const DRItem* row = table.GetDataRow(gift.itemId)) {
            plan.gifts.push_back({GoodsGridData::FromItem(*row, true), gift.itemNum});
        }
    }
    for (const DRItem* row : rows) {
        if (row->Open == 1) {
            plan.goods.push_back(GoodsGridData::FromItem(*row, false));
        }
    }
    // Uses rows, not plan.goods: 2 gifts and 7 rows give 9 places, so 3 rows of height, even if
    // only 5 items are on sale.
    plan.size = CabinetSize(plan.gifts.size() + rows.size());
    return plan;
}

std::vector<const GoodsItem*> OwnedLamps(const std::vector<GoodsItem>& owned) {
    std::vector<const GoodsItem*> lamps;
    for (const GoodsItem& item : owned) {
        // The same prefix as the lamp cabinet has in ShopCabinets; the two must agree.
        if (IdStartsWith(item.id, "1")) {
            lamps.push_back(&item);
        }
    }
    return lamps;
}

std::optional<LampCabinetPlan> PlanLampCabinet(const std::vector<const DRItem*>& rows,
                                               const std::vector<GoodsItem>& owned) {
    if (rows.empty()) {
        return std::nullopt;
    }
    const auto lamps = OwnedLamps(owned);
    LampCabinetPlan plan;
    for (const DRItem* row : rows) {
        if (row->Open != 1) {
            continue;
        }
        LampCabinetPlan::Lamp lamp{LampGridData::FromItem(*row), std::nullopt};
        // The first owned lamp with this id supplies the time, later ones are ignored; without a
        // match remaining stays empty.
        auto it =
            std::find_if(lamps.begin(), lamps.end(), [&](const GoodsItem* g) { return g->id == row->Id; });
        if (it != lamps.end()) {
            lamp.remaining = (*it)->timeRemaining;
        }
        plan.lamps.push_back(std::move(lamp));
    }
    plan.size = CabinetSize(rows.size());
    return plan;
}

std::vector<DesignTypeGroup> GroupByDesignType(const std::vector<const DRItem*>& rows) {
    std::vector<DesignTypeGroup> groups;
    for (const DRItem* row : rows) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const DesignTypeGroup& g) { return g.designType == row->DesignType; });
        if (it == groups.end()) {
            groups.push_back({row->DesignType, {}});
            // push_back may move the groups and invalidate it, so the iterator is taken afresh
            // before the row is added.
            it = std::prev(groups.end());
        }
        it->rows.push_back(row);
    }
    return groups;
}

}  // namespace hall
