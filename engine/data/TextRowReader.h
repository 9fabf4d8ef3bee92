#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the fields of one text row in order. The row is split at every separator character (no
// merging: two tabs make an empty column), and each column is trimmed of the trim characters at both
// ends. Integers are decimal 32-bit values; booleans are "true" or "false" in any case; numbers and
// booleans may carry spaces around them. A failed read leaves a reason in Error().
class TextRowReader {
public:
    TextRowReader(std::string_view row, std::string_view separators, std::string_view trims);

    // Passes over columns that carry no field (the comment column).
    void SkipColumns(size_t count);

    bool Read(int32_t& value);
    bool Read(std::string& value);
    bool Read(bool& value);

    // Succeeds when no column with content is left unread (trailing empty columns are allowed:
    // spreadsheets write them).
    bool Finish();

    size_t ColumnIndex() const { return m_next; }
    size_t ColumnCount() const { return m_columns.size(); }
    const std::string& Error() const { return m_error; }

private:
    bool Next(std::string_view& column);
    bool Fail(std::string reason);

    std::vector<std::string_view> m_columns;
    size_t m_next = 0;
    std::string m_error;
};

}  // namespace engine
