/*
 * Finds the anchor for a purchase: the item's kind selects one of the grid's lists, and House
 * searches that list against what the user state records as taken. PlaceOffering and the fire
 * routine fill those records, so an answer holds only until the next offering is placed.
 */
#include "hall/OfferingPlaces.h"

#include "core/GameEntry.h"
#include "hall/House.h"
#include "hall/HouseGridTra.h"
#include "hall/OfferingKind.h"
#include "state/UserInfoCompoent.h"

namespace hall {

GetPosArg PlaceFor(const DRItem& item, const House* house, const HouseGridTra* grid) {
    if (!house || !grid) {
        return {};
    }
    switch (KindOf(item)) {
        case OfferingKind::WholeAnimal:
            return house->GetPos(grid->QZY, item.Id);
        case OfferingKind::Candles:
            return house->GetPos(grid->LaZhu, item.Id);
        case OfferingKind::Lamp:
            return house->GetPos(grid->ChangMingDeng, item.Id);
        case OfferingKind::Wreath:
            return house->GetPos(grid->HuaQuan, item.Id);
        case OfferingKind::FlowerBasket:
            return house->GetPos(grid->HuaLan, item.Id);
        case OfferingKind::Incense:
            // Incense has one fixed place; the purchase carries zero.
            return {true, glm::vec3(0)};
        case OfferingKind::FreshFlowers:
            return house->GetPos(grid->HPos, item.Id);
        case OfferingKind::Fire:
            return house->GetFirePos(grid->FPos);
        case OfferingKind::Table:
            // Table shares the return below the switch.
            break;
    }
    return house->GetPos(grid->TPos, item.Id);
}

GetPosArg PlaceFor(const DRItem& item) {
    UserInfoCompoent& state = GameEntry::UserInfo();
    return PlaceFor(item, state.CHouse, state.HouseGridTra.get());
}

// An item that already stands gets its own anchor back, even when the list is full, which lets
// CreateGoods show a copy flying there. Otherwise the first anchor in list order that is not in
// PosDic wins; an empty or full list gives isGet false. The lookup compares coordinates, so keys
// must be the anchors themselves, not shifted positions.
GetPosArg House::GetPos(const std::vector<glm::vec3>& cpos, int id) const {
    UserInfoCompoent& state = State();
    for (EntityBase* e : state.Entities) {
        if (e->GetItemID() == id) {
            return {true, e->v3Key};
        }
    }
    for (const glm::vec3& p : cpos) {
        if (!state.PosDic.count(p)) {
            return {true, p};
        }
    }
    return {};
}

// There is no search by item here: each fire takes a place of its own, even if the same item burns
// already.
GetPosArg House::GetFirePos(const std::vector<glm::vec3>& cpos) const {
    for (const glm::vec3& p : cpos) {
        if (!State().FireDics.count(p)) {
            return {true, p};
        }
    }
    return {};
}

}  // namespace hall
