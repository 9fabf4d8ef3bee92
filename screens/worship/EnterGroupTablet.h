#pragma once

#include "backend/records/GroupTabletRecords.h"

namespace hall {

// Worship at a group tablet the backend answered with: it becomes the visit's group tablet, the
// selection is emptied, the hall builds the worship row and the offering shop opens. The screen
// that asked closes itself.
void EnterGroupTablet(GroupTabletResult result);

}  // namespace hall
