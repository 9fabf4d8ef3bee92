/*
 * Splits a table's binary or text form into rows and drives the parse, while the derived table
 * stores them through virtual hooks. BeginParse empties the staging area, each row is parsed into
 * it, and CommitParse swaps the staged rows in after the last one. The first bad row clears the
 * staging area and returns an error, so the live rows are not touched.
 */
#include "engine/data/DataTable.h"

namespace engine {

std::string DataTableBase::RowError(size_t row, std::string_view where, std::string_view reason) const {
    std::string text = "data table '" + m_name + "' row " + std::to_string(row);
    text.append(" (").append(where).append("): ").append(reason);
    return text;
}

size_t DataTableBase::CountBinaryRows(std::string_view bytes) {
    BinaryReader table(bytes);
    size_t rows = 0;
    int32_t length = 0;
    std::string_view data;
    // Stops quietly at the first bad frame, since the count only sizes the reservation;
    // ParseBinary meets the same frame again and reports it.
    while (!table.AtEnd() && table.Read(length) && length >= 0 &&
           table.ReadBytes(static_cast<size_t>(length), data)) {
        ++rows;
    }
    return rows;
}

std::optional<std::string> DataTableBase::ParseBinary(std::string_view bytes) {
    BeginParse();
    // Room for every row up front: growing the rows and their index row by row costs as much as
    // reading them.
    ReserveRows(CountBinaryRows(bytes));
    BinaryReader table(bytes);
    for (size_t row = 1; !table.AtEnd(); ++row) {
        // The row's place is spelled out only for an error: building it for every row would cost
        // more than reading the row.
        const size_t start = table.Position();
        const auto where = [start] { return "byte " + std::to_string(start); };
        int32_t length = 0;
        std::string_view data;
        if (!table.Read(length)) {
            BeginParse();
            return RowError(row, where(), "row length: " + table.Error());
        }
        if (length < 0) {
            BeginParse();
            return RowError(row, where(), "negative row length " + std::to_string(length));
        }
        if (!table.ReadBytes(static_cast<size_t>(length), data)) {
            BeginParse();
            return RowError(row, where(), "truncated row: " + table.Error());
        }
        // A reader of its own keeps a row from running into the next one. Byte offsets in its
        // errors therefore count from the start of the row's data, while where() gives the offset
        // of the row's length prefix in the table.
        BinaryReader reader(data);
        std::string error;
        if (!ParseBinaryRow(reader, error)) {
            BeginParse();
            return RowError(row, where(), error);
        }
        if (!reader.AtEnd()) {
            BeginParse();
            return RowError(row, where(),
                            std::to_string(reader.Remaining()) + " bytes left over after the last field");
        }
    }
    // Empty input also gets here and commits a table with no rows.
    CommitParse();
    return std::nullopt;
}

std::optional<std::string> DataTableBase::ParseText(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    BeginParse();
    size_t row = 0;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed: find gives npos, substr takes the rest
        // and text becomes empty.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with('#') || line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        ++row;
        std::string error;
        if (!ParseTextRow(line, error)) {
            BeginParse();
            return RowError(row, "line " + std::to_string(lineNumber), error);
        }
    }
    CommitParse();
    return std::nullopt;
}

}  // namespace engine
