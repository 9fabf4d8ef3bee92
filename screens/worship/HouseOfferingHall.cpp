/*
 * Answers the worship screens from the visit's current hall and forwards their placements to it.
 * The house and the grid are read from the user state on each call and not kept, so a scene loaded
 * or dropped between calls is noticed. Place does not look for a free place itself; it uses the
 * position it is given.
 */
#include "screens/worship/HouseOfferingHall.h"

#include "hall/House.h"
#include "hall/HouseGridTra.h"
#include "hall/OfferingPlaces.h"
#include "hall/PropArg.h"
#include "state/UserInfoCompoent.h"

namespace hall {

std::optional<glm::vec3> HouseOfferingHall::FreePlace(const DRItem& item) {
    const GetPosArg arg = PlaceFor(item, m_user.CHouse, m_user.HouseGridTra.get());
    if (!arg.isGet) {
        return std::nullopt;
    }
    return arg.Pos;
}

void HouseOfferingHall::Place(PlacementKind kind, int32_t id, const glm::vec3& pos, int32_t timeRemaining,
                              bool needAnim) {
    House* house = m_user.CHouse;
    const HouseGridTra* grid = m_user.HouseGridTra.get();
    // Both are required for every kind, although wreaths, goods and fire do not read the grid.
    if (!house || !grid) {
        return;
    }
    // Only lamps use timeRemaining, and needAnim is not passed on for fire.
    switch (kind) {
        case PlacementKind::None:
            break;
        case PlacementKind::Candles:
            house->CreateCandles(id, grid->LaZhu, needAnim);
            break;
        case PlacementKind::Thurification:
            house->CreateThurification(id, grid->Xiang, needAnim);
            break;
        case PlacementKind::Wreath:
            house->CreateHQ(id, pos, needAnim, needAnim);
            break;
        case PlacementKind::Goods:
            house->CreateGoods(id, pos, needAnim);
            break;
        case PlacementKind::Lamps:
            house->CreateLamps(id, grid->ChangMingDeng, timeRemaining, needAnim);
            break;
        case PlacementKind::Fire:
            house->CreateFire(id, pos);
            break;
    }
}

void HouseOfferingHall::LeaveWorship() {
    if (House* house = m_user.CHouse) {
        house->DesAll();
        house->isEnter = false;
    }
}

}  // namespace hall
