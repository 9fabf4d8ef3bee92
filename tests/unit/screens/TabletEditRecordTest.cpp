/*
 * Checks how a tablet is turned into the record that carries its edit. From copies the text
 * fields, writes the dates in the form EditDate gives and makes one image entry per picture. A
 * date that cannot be given as year, month and day becomes an empty string.
 */
#include <gtest/gtest.h>

#include "TimeDataFixtures.h"
#include "screens/tablets/TabletEditRecord.h"

namespace hall {
namespace {

TEST(TabletEditRecord, DatesGoOutByYearMonthAndDayOnly) {
    const TimeData year = testing::DayDate(1940, 3, 7);
    const TimeData unknown;
    // This date exists only as text, so it has no numbers to write and ends up like an unknown
    // one.
    TimeData lunar = testing::TextDate("庚辰年");
    // Month and day are written without leading zeros.
    EXPECT_EQ(TabletEditRecord::EditDate(year), "1940-3-7");
    EXPECT_EQ(TabletEditRecord::EditDate(unknown), "");
    EXPECT_EQ(TabletEditRecord::EditDate(lunar), "");
}

TEST(TabletEditRecord, CarriesTheTabletAndOneEntryPerPicture) {
    TabletDetatilsTabletsItem tablet;
    tablet.tabletItemId = "7";
    tablet.name = "陈德明";
    tablet.relation = "祖父";
    tablet.relationKey = "grandfather";
    tablet.stId = "st-1";
    tablet.biography = "勤俭持家";
    tablet.birthData.type = 1;
    tablet.birthData.year = 1940;
    tablet.birthData.month = 3;
    tablet.birthData.day = 7;
    // Two pictures, so that the second entry can show that the order is kept and each id stays
    // with its own address.
    for (const char* id : {"11", "12"}) {
        ImgInfo image;
        image.imageId = id;
        image.imageUrl = std::string("http://p/") + id;
        tablet.images.push_back(image);
    }
    const TableCreate edit = TabletEditRecord::From(tablet);
    EXPECT_EQ(edit.biography, "勤俭持家");
    EXPECT_EQ(edit.birthTime, "1940-3-7");
    // The death date was left at its default, which counts as unknown.
    EXPECT_EQ(edit.deathTime, "");
    ASSERT_EQ(edit.imageList.size(), 2u);
    EXPECT_EQ(edit.imageList[1].imageId, "12");
    EXPECT_EQ(edit.imageList[1].imageUrl, "http://p/12");
    EXPECT_EQ(edit.name, "陈德明");
    EXPECT_EQ(edit.relationKey, "grandfather");
    EXPECT_EQ(edit.stId, "st-1");
    EXPECT_EQ(edit.tabletItemId, "7");
}

}  // namespace
}  // namespace hall
