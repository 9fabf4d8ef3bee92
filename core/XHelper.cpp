/*
 * Maps item types to display names and rounds coordinates to two decimals before they enter a
 * point list.
 */
#include "core/XHelper.h"

#include <cfenv>
#include <cmath>

namespace hall {

std::string XHelper::GetItemType(int itemType) {
    switch (itemType) {
        case 1:
            return "长明灯";
        case 2:
            return "菜品";
        case 3:
            return "烟酒";
        case 4:
            return "水果";
        case 5:
            return "火供";
        case 6:
            return "上香";
        case 7:
            return "点烛";
        case 8:
            return "献花";
        case 9:
            return "套餐";
        default:
            return {};
    }
}

float XHelper::RoundTwoDecimals(float value) {
    // std::nearbyint rounds ties to even under the default rounding mode.
    const int previous = std::fegetround();
    // Put back below, because the rounding mode holds for the whole thread.
    std::fesetround(FE_TONEAREST);
    // A float times 100 is exact in double, so only true ties are treated as ties: 0.125 gives
    // 12.5, then 12 and 0.12, while 0.375 gives 37.5, then 38 and 0.38.
    const double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
    std::fesetround(previous);
    return static_cast<float>(rounded);
}

void XHelper::AddL(std::vector<glm::vec3>& list, float x, float y, float z) {
    list.emplace_back(RoundTwoDecimals(x), RoundTwoDecimals(y), RoundTwoDecimals(z));
}

}  // namespace hall
