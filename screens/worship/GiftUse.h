#pragma once

namespace hall {

struct DRItem;
class GoodsGrid;
class OfferingBuyer;
class UserInfoCompoent;

// Uses one unit of a gift at once: sent while units were held, the grid of the last unit removed,
// the count left shown. A gift the visit no longer holds sends nothing.
void UseGift(UserInfoCompoent& user, const DRItem& row, GoodsGrid* grid, OfferingBuyer& buyer);

}  // namespace hall
