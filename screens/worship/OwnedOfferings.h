#pragma once

#include "engine/base/Cancellation.h"
#include "engine/base/Routine.h"
#include "screens/worship/OfferingCatalog.h"

namespace hall {

class OfferingHall;
class UserInfoCompoent;

// Puts what the group tablet already owns back in the hall, without animation, one item a step
// with a 1 ms pause between (bound to token). When cancelled the placed ones stay and IsGetGoods
// stays false; when done IsGetGoods is set.
engine::Routine LoadGoods(UserInfoCompoent& user, OfferingHall& hall, const ItemTable& table,
                          engine::CancellationToken token);

}  // namespace hall
