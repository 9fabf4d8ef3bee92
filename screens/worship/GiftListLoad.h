#pragma once

#include "core/CallBack.h"

namespace hall {

// Fetches the gifts the backend granted into the visit's three gift buckets (emptied first), then
// calls onLoaded. A failure is shown as a toast and leaves the buckets as they were.
void LoadGiftList(CallBack<> onLoaded);

}  // namespace hall
