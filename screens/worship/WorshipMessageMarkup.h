#pragma once

#include <string>

#include "backend/records/WishRecords.h"

namespace hall {

// One line of the worship feed in the link grammar of Text_Link: the user name is the link "name"
// (gold), the tablet names the link "pw" (pink), the offering plain white.
std::string WorshipMessageMarkup(const WorshipMessageRecordsItem& record);

// A single name as it is; several each followed by ","; none empty.
std::string WorshipTabletNames(const std::vector<std::string>& tabletNames);

}  // namespace hall
