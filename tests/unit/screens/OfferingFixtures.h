/*
 * Builds item tables in memory for the offering tests. A list of specs is written out as
 * tab-separated text and read back through the parser of DataTable, so the rows a test sees have
 * passed through real parsing. The rows of ShopItems, their order and their closed flags are all
 * part of what the tests expect.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DRItem.h"
#include "engine/data/DataTable.h"

namespace hall::test {

struct ItemSpec {
    int id;
    std::string name;
    std::string designType;
    int type;
    int price = 10;
    // With 0 the row is closed: it stays in the table but gets no grid in a cabinet.
    int open = 1;
    // One day in seconds. The lamp purchase test counts on it.
    int cont = 86400;
};

// The text form of an item table, as the shipped one is written.
inline std::string ItemTableText(const std::vector<ItemSpec>& specs) {
    // The values below are written in exactly this column order, so a column added here needs its
    // value at the same position there.
    std::string text =
        "#\tId\tDesignName\tDesignType\tAssetName\tType\tDesc\tCanBuy\tBuyPrice\tCanStack\t"
        "TimeLimit\tCont\tOpen\n";
    for (const ItemSpec& s : specs) {
        text += "\t" + std::to_string(s.id) + "\t" + s.name + "\t" + s.designType + "\tIcon" +
                std::to_string(s.id) + "\t" + std::to_string(s.type) + "\t寓意\t1\t" +
                std::to_string(s.price) + "\t1\t1\t" + std::to_string(s.cont) + "\t" +
                std::to_string(s.open) + "\n";
    }
    return text;
}

// An item table built from its text form.
inline std::unique_ptr<engine::DataTable<DRItem>> MakeItemTable(const std::vector<ItemSpec>& specs) {
    const std::string text = ItemTableText(specs);
    auto table = std::make_unique<engine::DataTable<DRItem>>("Item");
    auto error = table->ParseText(text);
    // EXPECT is used because ASSERT needs a function that returns void. *error is read only when
    // the check fails, which is when there is an error to read.
    EXPECT_FALSE(error.has_value()) << *error;
    return table;
}

// A few rows of each cabinet, like the shipped table.
inline std::vector<ItemSpec> ShopItems() {
    // 1003, 2008 and 3007 are closed, one in each of the first three id groups. Adding, moving or
    // closing a row changes the counts, heights and orders expected elsewhere.
    return {
        {1001, "福寿长明灯", "长明灯", 1, 365},
        {1002, "平安长明灯", "长明灯", 1, 520},
        {1003, "如意长明灯", "长明灯", 1, 666, 0},
        {2001, "全猪", "三牲", 2, 188},
        {2003, "红烧鱼", "菜品", 2, 18},
        {2008, "粽子", "糕点", 2, 8, 0},
        {3001, "金元宝", "元宝", 5, 10, 1, 60},
        {3004, "黄纸", "纸钱", 5, 3, 1, 60},
        {3002, "银元宝", "元宝", 5, 8, 1, 60},
        {3006, "纸房子", "纸扎祭品", 5, 30, 1, 120},
        {3007, "纸汽车", "纸扎祭品", 5, 28, 0, 120},
        {4001, "清香", "上香", 6, 3},
        {4004, "红烛", "点烛", 7, 4},
        {4006, "白菊", "鲜花", 8, 5},
        {4013, "永垂不朽", "花圈", 8, 38},
    };
}

inline std::unique_ptr<engine::DataTable<DRItem>> ShopTable() {
    return MakeItemTable(ShopItems());
}

}  // namespace hall::test
