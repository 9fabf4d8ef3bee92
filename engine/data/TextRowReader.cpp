/*
 * Cuts a row into trimmed views once, in the constructor; the typed reads then take columns
 * through Next, which moves a shared cursor, so calls must follow the column order. An output is
 * written only when its read succeeds; otherwise Fail stores the reason and returns false. The
 * columns point into the caller's buffer, so the row must outlive the reader.
 */
#include "engine/data/TextRowReader.h"

#include <algorithm>
#include <charconv>

#include "engine/data/Utf8.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

}  // namespace

TextRowReader::TextRowReader(std::string_view row, std::string_view separators, std::string_view trims) {
    size_t start = 0;
    while (true) {
        const size_t end = row.find_first_of(separators, start);
        // With a tab as separator, "a\t\tb" ends its columns at 1, 2 and npos, giving "a", "" and
        // "b". An empty row still gives one empty column.
        const std::string_view column = row.substr(start, end == std::string_view::npos ? end : end - start);
        m_columns.push_back(Trim(column, trims));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

void TextRowReader::SkipColumns(size_t count) {
    // Clamped to the column count: skipping too far is no error here, but the next read reports a
    // missing column.
    m_next = std::min(m_next + count, m_columns.size());
}

bool TextRowReader::Fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

bool TextRowReader::Next(std::string_view& column) {
    if (m_next >= m_columns.size()) {
        return Fail("missing (the row has " + std::to_string(m_columns.size()) + " columns)");
    }
    // The cursor moves before the text is converted, so after a failed conversion ColumnIndex() is
    // one past the bad column.
    column = m_columns[m_next++];
    return true;
}

bool TextRowReader::Read(int32_t& value) {
    std::string_view column;
    if (!Next(column)) {
        return false;
    }
    const std::string_view number = Trim(column, " ");
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and is refused
    // only by the end check. 2147483648 is refused through the error code.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return Fail(Quoted(column) + " is not a 32-bit decimal integer");
    }
    value = parsed;
    return true;
}

bool TextRowReader::Read(std::string& value) {
    std::string_view column;
    if (!Next(column)) {
        return false;
    }
    if (!IsValidUtf8(column)) {
        return Fail("text is not valid UTF-8");
    }
    value.assign(column);
    return true;
}

bool TextRowReader::Read(bool& value) {
    std::string_view column;
    if (!Next(column)) {
        return false;
    }
    const std::string_view word = Trim(column, " ");
    if (EqualsIgnoringAsciiCase(word, "true")) {
        value = true;
    } else if (EqualsIgnoringAsciiCase(word, "false")) {
        value = false;
    } else {
        return Fail(Quoted(column) + " is neither True nor False");
    }
    return true;
}

bool TextRowReader::Finish() {
    for (size_t i = m_next; i < m_columns.size(); ++i) {
        if (!m_columns[i].empty()) {
            // Leaves the cursor on the offending column itself, so ColumnIndex() points at it.
            m_next = i;
            return Fail("unexpected extra column " + Quoted(m_columns[i]));
        }
    }
    return true;
}

}  // namespace engine
