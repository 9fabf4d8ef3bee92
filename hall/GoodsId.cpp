/*
 * Increments before returning, so the starting value itself is not handed out.
 */
#include "hall/GoodsId.h"

namespace hall {

namespace {
int g_goodsId = 100;
}

int GetGoodsID() {
    return ++g_goodsId;
}

void ResetGoodsIDForTests() {
    g_goodsId = 100;
}

}  // namespace hall
