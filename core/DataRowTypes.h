#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/DataTable.h"

namespace hall {

// Makes an empty table of one row type under the given table name.
using DataTableFactory = std::unique_ptr<engine::DataTableBase> (*)(std::string tableName);

// The row types of the system by class name ("DRItem", "DRUIForm"); nothing for an unknown name.
DataTableFactory FindDataRowType(std::string_view rowTypeName);

}  // namespace hall
