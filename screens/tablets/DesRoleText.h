#pragma once

#include <optional>
#include <string>

#include "backend/records/CommonRecords.h"

namespace hall {

// The texts of a tablet's role card.
struct DesRoleText {
    static constexpr int kNameChars = 4;

    // A date record of type 1 gives its year, type 0 "不详", any other type its value as it is.
    static std::string CardDate(const TimeData& date);
    // Names longer than four characters (not bytes) keep their first four followed by "..".
    static std::string CardName(const std::string& name);
    // birth + "-" + death; nothing (the text stays as it was) when both are empty.
    static std::optional<std::string> CardYears(const std::string& birth, const std::string& death);
};

}  // namespace hall
