#pragma once

#include <string_view>
#include <vector>

#include "backend/records/Records.h"

namespace hall::server {

// The kinship terms a tablet may carry, in the order the creation screen lists them.
const std::vector<GetRelationGrid>& RelationList();
bool IsKnownRelationKey(std::string_view key);

}  // namespace hall::server
