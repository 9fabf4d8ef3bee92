/*
 * Checks how a role card's dates, year span and name become text, including unknown, empty and
 * overlong values.
 */
#include <gtest/gtest.h>

#include "TimeDataFixtures.h"
#include "screens/tablets/DesRoleText.h"

namespace hall {
namespace {

TEST(DesRoleText, DatesByTheirKind) {
    const TimeData year = testing::DayDate(1940, 3, 7);
    const TimeData unknown;
    TimeData lunar = testing::TextDate("庚辰年");
    EXPECT_EQ(DesRoleText::CardDate(year), "1940");
    EXPECT_EQ(DesRoleText::CardDate(unknown), "不详");
    EXPECT_EQ(DesRoleText::CardDate(lunar), "庚辰年");
    // A text date with an empty value stays empty; it does not turn into the word for an unknown
    // date.
    lunar.value.clear();
    EXPECT_EQ(DesRoleText::CardDate(lunar), "");

    EXPECT_EQ(DesRoleText::CardYears("1940", "不详"), "1940-不详");
    EXPECT_EQ(DesRoleText::CardYears("", "1999"), "-1999");
    EXPECT_FALSE(DesRoleText::CardYears("", ""));
}

TEST(DesRoleText, NamesLongerThanFourCharactersAreCut) {
    EXPECT_EQ(DesRoleText::CardName("陈德明"), "陈德明");
    EXPECT_EQ(DesRoleText::CardName("欧阳德明"), "欧阳德明");
    // Characters are counted, not bytes: four Chinese characters stay whole, while the fifth is
    // replaced by two dots.
    EXPECT_EQ(DesRoleText::CardName("欧阳德明远"), "欧阳德明..");
    EXPECT_EQ(DesRoleText::CardName("Alexander"), "Alex..");
    EXPECT_EQ(DesRoleText::CardName("Li陈明远x"), "Li陈明..");
    EXPECT_EQ(DesRoleText::CardName(""), "");
}

}  // namespace
}  // namespace hall
