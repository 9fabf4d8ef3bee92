/*
 * Joins the parts of a worship record into one marked-up string.
 */
#include "screens/worship/WorshipMessageMarkup.h"

namespace hall {

std::string WorshipTabletNames(const std::vector<std::string>& tabletNames) {
    if (tabletNames.size() == 1) {
        return tabletNames.front();
    }
    std::string names;
    for (const auto& name : tabletNames) {
        // The comma follows the last name too, so A and B give "A,B,", while an empty list gives
        // an empty string.
        names += name;
        names += ",";
    }
    return names;
}

std::string WorshipMessageMarkup(const WorshipMessageRecordsItem& record) {
    return "<a text=name><color=#ffdd8b>" + record.name + "</color></a>祭拜了<a text=pw><color=#ff9d7f>" +
           WorshipTabletNames(record.tabletNames) + "</color></a><color=#ffffff>" + record.itemName +
           "</color>";
}

}  // namespace hall
