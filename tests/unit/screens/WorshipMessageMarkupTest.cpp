/*
 * Pins the exact rich text made from a worship record, and checks that the link parser finds its
 * links again.
 */
#include "screens/worship/WorshipMessageMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/TextLinkParser.h"

namespace hall {
namespace {

WorshipMessageRecordsItem Record(std::string name, std::vector<std::string> tablets, std::string item) {
    WorshipMessageRecordsItem r;
    r.name = std::move(name);
    r.tabletNames = std::move(tablets);
    r.itemName = std::move(item);
    return r;
}

TEST(WorshipMessageMarkup, TabletNamesByCount) {
    EXPECT_EQ(WorshipMessageMarkup(Record("张三", {"李公"}, "鲜花")),
              "<a text=name><color=#ffdd8b>张三</color></a>祭拜了<a text=pw><color=#ff9d7f>李公</color></a>"
              "<color=#ffffff>鲜花</color>");
    // Two names each get a comma after them, the last one included, while a single name gets none.
    EXPECT_EQ(
        WorshipMessageMarkup(Record("张三", {"李公", "李母"}, "果盘")),
        "<a text=name><color=#ffdd8b>张三</color></a>祭拜了<a text=pw><color=#ff9d7f>李公,李母,</color></a>"
        "<color=#ffffff>果盘</color>");
    EXPECT_EQ(WorshipTabletNames({}), "");
}

TEST(WorshipMessageMarkup, ParsesIntoTheTwoLinks) {
    const auto markup = WorshipMessageMarkup(Record("张三", {"李公", "李母"}, "果盘"));
    const auto parsed = TextLinkParser::Parse(markup);
    // Only the person and the tablets are links; the colour tags and the item name add none.
    ASSERT_EQ(parsed.links.size(), 2u);
    EXPECT_EQ(parsed.links[0].name, "name");
    EXPECT_EQ(parsed.links[1].name, "pw");
}

}  // namespace
}  // namespace hall
