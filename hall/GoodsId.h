#pragma once

namespace hall {

// Ids of every hall entity, from one counter of the program run: 101, 102, ...
int GetGoodsID();
// Back to the start (tests that count ids).
void ResetGoodsIDForTests();

}  // namespace hall
