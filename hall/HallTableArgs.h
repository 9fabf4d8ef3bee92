#pragma once

#include <glm/vec3.hpp>

#include "backend/records/TabletRecords.h"

namespace hall {

// Which row a tablet stands in: the altar row, or the selection / worship rows.
enum class TableType { Base = 0, Choice = 1 };

// The user data a tablet entity is shown with.
struct HallTableArgs {
    UISingleGridData tabletData;
    glm::vec3 Position{0};  // local, in the row's container
    TableType tableType = TableType::Base;
    bool IsInit = false;   // altar tablets re-centre the altar row
    int PWIndex = -1;      // slot in the altar row, -1 when none
    bool isEnter = false;  // worship row
    bool pwClick = false;  // selection row
};

}  // namespace hall
