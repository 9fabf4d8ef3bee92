/*
 * Reads the item table from tab-separated text into rows that can be looked up by id. Load fetches
 * the file and hands its text to Parse, which splits it into lines and has ParseRow turn each
 * candidate into an ItemRow. Rows keep their file order in a vector, while a map leads from an id
 * to a position in it. A bad row costs only itself: it is counted and the reading goes on.
 */
#include "server/content/ItemTable.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace hall::server {

namespace {

// Line ends go first, because a '\r' after the last column would otherwise hide its closing quote.
std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == '"') {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text must be a number: "12x", " 12", an empty column and a value too big for int all
// give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<ItemRow> ParseRow(std::string_view line) {
    std::vector<std::string_view> columns;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        columns.push_back(TrimQuotes(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    // Column 12 is the highest one read; further columns are ignored.
    if (columns.size() < 13) {
        return std::nullopt;
    }
    ItemRow row;
    int* ints[] = {&row.Id,       &row.Type,      &row.CanBuy, &row.BuyPrice,
                   &row.CanStack, &row.TimeLimit, &row.Cont,   &row.Open};
    // Runs parallel to `ints`: the fourth entry, 8, fills BuyPrice. Both lists must change
    // together.
    std::size_t intColumns[] = {1, 5, 7, 8, 9, 10, 11, 12};
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        auto value = ParseInt(columns[intColumns[i]]);
        if (!value) {
            return std::nullopt;
        }
        *ints[i] = *value;
    }
    row.DesignName = columns[2];
    row.DesignType = columns[3];
    row.AssetName = columns[4];
    row.Desc = columns[6];
    return row;
}

}  // namespace

ItemTable ItemTable::Parse(std::string_view text) {
    ItemTable table;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // A byte order mark left in place would hide a '#' at the start of the first line.
    if (text.substr(0, kBom.size()) == kBom) {
        text.remove_prefix(kBom.size());
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Moved on before the checks below, so that a `continue` cannot read the same line again.
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (line.empty() || line.front() == '#' || TrimQuotes(line).empty()) {
            continue;
        }
        auto row = ParseRow(line);
        // The first row with an id wins; a later duplicate counts as skipped.
        if (!row || table.m_Index.count(row->Id)) {
            ++table.m_Skipped;
            continue;
        }
        // The size before the push is the position the new row will get. Positions stay right when
        // the vector grows, where pointers would not.
        table.m_Index[row->Id] = table.m_Rows.size();
        table.m_Rows.push_back(std::move(*row));
    }
    return table;
}

ItemTable ItemTable::Load(const std::filesystem::path& contentDir) {
    std::ifstream in(contentDir / "Assets" / "GameMain" / "DataTables" / "Item.txt", std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

const ItemRow* ItemTable::Find(int id) const {
    auto found = m_Index.find(id);
    return found == m_Index.end() ? nullptr : &m_Rows[found->second];
}

}  // namespace hall::server
