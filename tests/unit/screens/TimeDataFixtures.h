#pragma once

#include <string>

#include "backend/records/CommonRecords.h"

namespace hall::testing {

// A date given by year, month and day (type 1).
inline TimeData DayDate(int year, int month, int day) {
    TimeData date;
    date.type = 1;
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

// A date given as a text of its own (type 2), a lunar year say.
inline TimeData TextDate(std::string value) {
    TimeData date;
    date.type = 2;
    date.value = std::move(value);
    return date;
}

}  // namespace hall::testing
