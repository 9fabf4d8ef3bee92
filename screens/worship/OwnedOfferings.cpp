#include "screens/worship/OwnedOfferings.h"

#include "screens/worship/OfferingHall.h"
#include "screens/worship/OfferingPlacement.h"
#include "state/UserInfoCompoent.h"

namespace hall {

engine::Routine LoadGoods(UserInfoCompoent& user, OfferingHall& hall, const ItemTable& table,
                          engine::CancellationToken token) {
    // The plan is a copy: the visit's list may be replaced while the steps wait.
    const std::vector<OwnedPlacement> steps = PlanOwnedPlacements(user.GetGoods(), table);
    for (const OwnedPlacement& step : steps) {
        hall.Place(step.kind, step.id, step.pos, step.timeRemaining, false);
        co_await engine::Delay(0.001, token);
    }
    user.IsGetGoods = true;
}

}  // namespace hall
