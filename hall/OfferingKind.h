#pragma once

#include <string>

namespace hall {

struct DRItem;

// What an offering is, as far as the hall places it. Each item row is exactly one kind: the first
// that fits, in this order, so that the place chosen and the way it is placed always agree.
enum class OfferingKind {
    WholeAnimal,   // a whole pig or sheep, by its name
    Candles,       // the candle pair
    Lamp,          // the ever-burning lamp pair
    Wreath,        // a wreath and its mirror
    FlowerBasket,  // a flower basket
    Incense,       // incense at its one place
    FreshFlowers,  // fresh flowers beside the table
    Fire,          // burns for its duration, then goes out
    Table,         // anything else: a place on the table
};

OfferingKind KindOf(const DRItem& row);

// Item types the hall reads besides the kind.
bool IsBurning(int type);          // fires
bool IsTableType(int type);        // dishes, tobacco and liquor, fruit
bool IsFlowerOffering(int type);   // fresh flowers, baskets, wreaths
bool IsDrinks(const DRItem& row);  // drinks stand larger during their show-off
// The two baskets that stand low and pause lower on the way in.
bool IsLowBasket(const DRItem& row);

}  // namespace hall
