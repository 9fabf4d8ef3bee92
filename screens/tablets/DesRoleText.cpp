/*
 * Turns date records and names into the short strings of a role card, without touching any node.
 */
#include "screens/tablets/DesRoleText.h"

namespace hall {

std::string DesRoleText::CardDate(const TimeData& date) {
    if (date.type == 1) {
        return std::to_string(date.year);
    }
    if (date.type == 0) {
        return "不详";
    }
    return date.value;
}

std::string DesRoleText::CardName(const std::string& name) {
    int chars = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        // Every byte that is no continuation byte starts a character.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && chars++ == kNameChars) {
            return name.substr(0, i) + "..";
        }
    }
    return name;
}

std::optional<std::string> DesRoleText::CardYears(const std::string& birth, const std::string& death) {
    if (birth.empty() && death.empty()) {
        return std::nullopt;
    }
    // One empty side is allowed: "1930" and "" give "1930-".
    return birth + "-" + death;
}

}  // namespace hall
