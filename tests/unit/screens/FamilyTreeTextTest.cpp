/*
 * Checks the texts of the family tree: the wrapping of long values, the labelled description of a
 * person and the invitation to share. The description wraps its values as DealTextShow does, so
 * both expect the same kBreak.
 */
#include <gtest/gtest.h>

#include "screens/home/FamilyTreeText.h"

namespace hall {
namespace {

const std::string kBreak = "\n         ";

TEST(DealTextShow, ThirtyCharactersWrapAsTwelveTwelveSix) {
    // Thirty characters give breaks after the 12th and the 24th, leaving six on the last line.
    const std::string thirty = "一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉";
    EXPECT_EQ(DealTextShow(thirty),
              "一二三四五六七八九十甲乙" + kBreak + "丙丁戊己庚辛壬癸子丑寅卯" + kBreak + "辰巳午未申酉");
}

TEST(DealTextShow, ShortTextsAndBoundaries) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"abcdef", "abcdef"},
        {"abcdefghijkl", "abcdefghijkl"},
        // The break comes before the 13th character, not after the 12th when nothing follows.
        {"abcdefghijklm", "abcdefghijkl" + kBreak + "m"},
        {"abcdefghijkl一二", "abcdefghijkl" + kBreak + "一二"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DealTextShow(c.in), c.out) << c.in;
    }
}

TEST(FamilyTreeDescription, LabelsFollowTheSex) {
    TabletUserInfo man;
    man.sex = 1;
    man.genealogyName = "李氏族谱";
    man.mateName = "王芳";
    const auto forMan = FamilyTreeDescription(man);
    ASSERT_TRUE(forMan.has_value());
    // rfind with position 0 matches only at the start, so this is a prefix check. The second label
    // has no value here, yet its line is kept.
    EXPECT_EQ(forMan->rfind("<b>族谱名称:</b>李氏族谱\n<b>世    系:</b>\n<b>妻子姓名:</b>王芳\n", 0), 0u);
    EXPECT_EQ(forMan->find("丈夫"), std::string::npos);

    TabletUserInfo woman = man;
    woman.sex = 2;
    const auto forWoman = FamilyTreeDescription(woman);
    ASSERT_TRUE(forWoman.has_value());
    EXPECT_NE(forWoman->find("\n<b>丈夫姓名:</b>王芳\n"), std::string::npos);
    EXPECT_EQ(forWoman->find("妻子"), std::string::npos);
    const std::string tail = "\n<b>简    介:</b>\n";
    // Without this guard a shorter text would make the unsigned subtraction below wrap, and substr
    // would throw.
    ASSERT_GE(forWoman->size(), tail.size());
    EXPECT_EQ(forWoman->substr(forWoman->size() - tail.size()), tail);

    TabletUserInfo unknown = man;
    // With sex 0 there is no description at all, rather than one without a spouse label.
    unknown.sex = 0;
    EXPECT_FALSE(FamilyTreeDescription(unknown).has_value());
}

TEST(FamilyTreeDescription, LongValuesAreWrapped) {
    TabletUserInfo info;
    info.sex = 1;
    // Fifteen characters: the value breaks after twelve and three go to the next line. The label
    // in front does not count towards the twelve.
    info.hjAddress = "广东省广州市天河区天河路一百号";
    const auto text = FamilyTreeDescription(info);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("<b>户籍地址:</b>广东省广州市天河区天河路" + kBreak + "一百号\n"),
              std::string::npos);
}

TEST(ShareContent, InvitesToTheFamilyHall) {
    EXPECT_EQ(ShareContent("张三", "李"), "张三邀您前往李氏澜思阁");
    EXPECT_EQ(ShareContent("", ""), "邀您前往氏澜思阁");
}

}  // namespace
}  // namespace hall
