#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/records/HallRecords.h"

namespace hall {

// Breaks a value of the family-tree card every 12 characters, indenting the continuation by nine
// spaces so that it stands under the value and not under the label. Counted in characters (UTF-8
// code points), not bytes, so a Chinese text is never cut inside a character.
std::string DealTextShow(std::string_view content);

// The card's description for a man (sex 1) or a woman (sex 2); nothing for any other sex, which
// leaves the card's text as it was.
std::optional<std::string> FamilyTreeDescription(const TabletUserInfo& info);

// The invitation the host shares: who invites, to which family's hall.
std::string ShareContent(std::string_view userName, std::string_view surname);

}  // namespace hall
