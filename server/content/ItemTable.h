#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hall::server {

// One row of the item table the client ships; prices and durations are charged from it.
struct ItemRow {
    int Id = 0;
    std::string DesignName;
    std::string DesignType;
    std::string AssetName;
    int Type = 0;
    std::string Desc;
    int CanBuy = 0;
    int BuyPrice = 0;
    int CanStack = 0;
    int TimeLimit = 0;
    int Cont = 0;
    int Open = 0;
};

// Item kinds that the server treats specially.
inline constexpr int kItemTypeLamp = 1;
inline constexpr int kItemTypeFire = 5;

class ItemTable {
public:
    // Parses the text form: tab-separated, column 0 a comment, quotes trimmed, '#' lines skipped.
    // Rows that do not parse are skipped and counted.
    static ItemTable Parse(std::string_view text);
    // Reads <content>/Assets/GameMain/DataTables/Item.txt; a missing file gives an empty table.
    static ItemTable Load(const std::filesystem::path& contentDir);

    const ItemRow* Find(int id) const;
    const std::vector<ItemRow>& Rows() const { return m_Rows; }
    int SkippedRows() const { return m_Skipped; }

private:
    std::vector<ItemRow> m_Rows;
    std::map<int, std::size_t> m_Index;
    int m_Skipped = 0;
};

}  // namespace hall::server
