/*
 * Sorts item rows into the kinds by which the hall chooses a place and a way of placing. KindOf
 * compares the row's texts first and its number last, while the small type tests beside it look at
 * one field each and can overlap with the kind. A whole animal may thus also be a table type, and
 * callers that care must test both.
 */
#include "hall/OfferingKind.h"

#include "core/DRItem.h"

namespace hall {
namespace {

// The words of the item table the hall places by.
constexpr const char* kWholePig = "全猪";
constexpr const char* kWholeSheep = "全羊";
constexpr const char* kCandles = "点烛";
constexpr const char* kLamp = "长明灯";
constexpr const char* kWreath = "花圈";
constexpr const char* kFlowerBasket = "花篮";
constexpr const char* kIncense = "上香";
constexpr const char* kFreshFlowers = "鲜花";
constexpr const char* kDrinks = "酒水";
constexpr const char* kLowBaskets[] = {"铭记于心", "虔诚思念"};

constexpr int kFireType = 5;
constexpr int kFlowerType = 8;

}  // namespace

// The first match wins, so a row named as a whole animal is one whatever its DesignType says, and
// a row of type 5 with the candles' DesignType is Candles, not Fire. Texts must match exactly; one
// with an extra space falls through to Fire or Table.
OfferingKind KindOf(const DRItem& row) {
    if (row.DesignName == kWholePig || row.DesignName == kWholeSheep) {
        return OfferingKind::WholeAnimal;
    }
    const std::string& type = row.DesignType;
    if (type == kCandles) {
        return OfferingKind::Candles;
    }
    if (type == kLamp) {
        return OfferingKind::Lamp;
    }
    if (type == kWreath) {
        return OfferingKind::Wreath;
    }
    if (type == kFlowerBasket) {
        return OfferingKind::FlowerBasket;
    }
    if (type == kIncense) {
        return OfferingKind::Incense;
    }
    if (type == kFreshFlowers) {
        return OfferingKind::FreshFlowers;
    }
    if (IsBurning(row.Type)) {
        return OfferingKind::Fire;
    }
    return OfferingKind::Table;
}

bool IsBurning(int type) {
    return type == kFireType;
}

bool IsTableType(int type) {
    return type == 2 || type == 3 || type == 4;
}

bool IsFlowerOffering(int type) {
    return type == kFlowerType;
}

bool IsDrinks(const DRItem& row) {
    return row.DesignType == kDrinks;
}

bool IsLowBasket(const DRItem& row) {
    for (const char* name : kLowBaskets) {
        if (row.DesignName == name) {
            return true;
        }
    }
    return false;
}

}  // namespace hall
