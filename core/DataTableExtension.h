#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DataTableManager;
}

namespace hall {

// How the system's data tables are named, split and loaded.
struct DataTableExtension {
    // The row type of table "Item" is "DRItem".
    static constexpr std::string_view DataRowClassPrefixName = "DR";
    // Text rows are split at tabs only and each column is trimmed of double quotes.
    static constexpr std::string_view DataSplitSeparators = "\t";
    static constexpr std::string_view DataTrimSeparators = "\"";
    static constexpr int DataTableLoadPriority = 100;

    // Creates the table of row type "DR" + dataTableName under that name and asks the store to read
    // the asset into it; the store answers with a load-success or load-failure event carrying the
    // asset name and userData. An empty name, or a name without a row type, does nothing.
    static void LoadDataTable(engine::DataTableManager& dataTableComponent, std::string_view dataTableName,
                              const std::string& dataTableAssetName, const void* userData);

    // Compiles the text form of table dataTableName into its binary form, through the same row type
    // the store loads with. Nothing on success (bytes filled), else an error naming the table and row.
    static std::optional<std::string> CompileDataTable(std::string_view dataTableName, std::string_view text,
                                                       std::string& bytes);
};

}  // namespace hall
