#pragma once

#include "hall/PropArg.h"

namespace hall {

struct DRItem;
class House;
struct HouseGridTra;

// Where in the hall a newly bought item goes (the item helpers' GetPos): the anchor list of its
// kind in the placement grid, and a free place in it. Without a hall or a grid there is no place.
GetPosArg PlaceFor(const DRItem& item, const House* house, const HouseGridTra* grid);
// The same for the visit's hall and grid.
GetPosArg PlaceFor(const DRItem& item);

}  // namespace hall
