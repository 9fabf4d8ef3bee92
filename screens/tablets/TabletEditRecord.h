#pragma once

#include <string>

#include "backend/records/TabletRecords.h"

namespace hall {

// The edit record a tablet's details start from: its biography, its dates given by year, month
// and day ("1940-3-7"; empty text for any other kind of date), one entry per picture, and the
// fields that name it.
struct TabletEditRecord {
    static std::string EditDate(const TimeData& date);
    static TableCreate From(const TabletDetatilsTabletsItem& tablet);
};

}  // namespace hall
