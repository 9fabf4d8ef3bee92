/*
 * Creates data tables from their names, either to be filled through a manager or to be compiled
 * from text into bytes. Both paths find the row type by the same naming rule. LoadDataTable simply
 * returns when it cannot go on, while CompileDataTable returns an error text, or nothing on
 * success.
 */
#include "core/DataTableExtension.h"

#include <limits>

#include "core/DataRowTypes.h"
#include "engine/data/DataTableManager.h"

namespace hall {
namespace {

// The match is exact, including case; an unknown table name gives a null factory, which both
// callers test before use.
DataTableFactory RowTypeOf(std::string_view dataTableName) {
    std::string rowType(DataTableExtension::DataRowClassPrefixName);
    rowType.append(dataTableName);
    return FindDataRowType(rowType);
}

}  // namespace

void DataTableExtension::LoadDataTable(engine::DataTableManager& dataTableComponent,
                                       std::string_view dataTableName, const std::string& dataTableAssetName,
                                       const void* userData) {
    if (dataTableName.empty()) {
        return;
    }
    DataTableFactory factory = RowTypeOf(dataTableName);
    if (factory == nullptr) {
        return;
    }
    // The table is registered first because ReadData finds it by name. A null result means that it
    // was not added, so nothing is read.
    engine::DataTableBase* table = dataTableComponent.AddDataTable(factory(std::string(dataTableName)));
    if (table == nullptr) {
        return;
    }
    dataTableComponent.ReadData(table->Name(), dataTableAssetName, DataTableLoadPriority, userData);
}

std::optional<std::string> DataTableExtension::CompileDataTable(std::string_view dataTableName,
                                                                std::string_view text, std::string& bytes) {
    DataTableFactory factory = RowTypeOf(dataTableName);
    if (factory == nullptr) {
        return "no row type " + std::string(DataRowClassPrefixName) + std::string(dataTableName) +
               " for data table '" + std::string(dataTableName) + "'";
    }
    // Keeps every string length within the 32-bit prefix of the binary form.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        // A text of 2147483647 bytes still passes; one byte more is refused before a table is
        // made.
        return "data table '" + std::string(dataTableName) + "' is larger than 2 GiB";
    }
    // This table exists only for the conversion and is gone when the function returns.
    auto table = factory(std::string(dataTableName));
    if (auto error = table->ParseText(text)) {
        return error;
    }
    // Reached only after the whole text has parsed, so the caller's bytes stay untouched on an
    // error.
    bytes = table->ToBinary();
    return std::nullopt;
}

}  // namespace hall
