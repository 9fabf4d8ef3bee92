/*
 * Maps a row class name to the function that makes its empty table, by searching a short fixed
 * list.
 */
#include "core/DataRowTypes.h"

#include <array>
#include <utility>

#include "core/DRItem.h"
#include "core/DRUIForm.h"

namespace hall {
namespace {

template <engine::DataRowType TRow>
std::unique_ptr<engine::DataTableBase> MakeTable(std::string tableName) {
    return std::make_unique<engine::DataTable<TRow>>(std::move(tableName));
}

struct RowType {
    std::string_view name;
    DataTableFactory factory;
};

// A new row type needs an entry here and a larger array size. The name must equal the prefix plus
// table name that DataTableExtension builds.
constexpr std::array<RowType, 2> kRowTypes = {{
    {"DRItem", &MakeTable<DRItem>},
    {"DRUIForm", &MakeTable<DRUIForm>},
}};

}  // namespace

DataTableFactory FindDataRowType(std::string_view rowTypeName) {
    for (const RowType& type : kRowTypes) {
        if (type.name == rowTypeName) {
            return type.factory;
        }
    }
    return nullptr;
}

}  // namespace hall
