#pragma once

#include <cstdint>
#include <string>

namespace hall {

struct DRItem;

// What one goods grid shows: an item of the table, or a gift of it.
struct GoodsGridData {
    int32_t Id = 0;
    std::string Name;
    std::string iconSpr;  // sprite name in the icon sets
    int32_t Cont = 0;
    bool isZP = false;  // a gift granted by the backend

    static GoodsGridData FromItem(const DRItem& row, bool isZP);
    bool operator==(const GoodsGridData&) const = default;
};

// What one lamp grid shows.
struct LampGridData {
    int32_t Id = 0;
    std::string Name;
    std::string Time;  // kept for the layout's sake; the countdown shows the real time
    std::string iconSpr;
    int32_t Cont = 0;

    static LampGridData FromItem(const DRItem& row);
    bool operator==(const LampGridData&) const = default;
};

}  // namespace hall
