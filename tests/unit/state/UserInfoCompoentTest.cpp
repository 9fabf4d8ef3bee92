/*
 * Exercises the in-memory state of UserInfoCompoent without any registered services: gift buckets,
 * the tablet selection, the user kinds and the id lists. Each case starts from a new object, fills
 * its public fields or calls its mutators, and reads the result back through the queries. Both id
 * lists are strings in which every id is followed by a comma, the last one included.
 */
#include <gtest/gtest.h>

#include "state/UserInfoCompoent.h"

namespace {

hall::UISingleGridData Tablet(const std::string& id) {
    hall::UISingleGridData data;
    data.id = id;
    data.name = "name-" + id;
    return data;
}

TEST(UserState, FindItemByIdUsesOneGiftOfTheLastMatch) {
    hall::UserInfoCompoent user;
    // Each entry is an item id and its count, so bucket 0 holds three gifts of item 7.
    user.ZPitems[0] = {{7, 3}};
    user.ZPitems[2] = {{9, 1}, {11, 5}};
    user.ZPitems[1] = {{11, 2}};  // bucket 2 comes later, so its 11 is the last match

    // The lookup also consumes: 3 becomes 2 in the bucket, and num reports what is left. In these
    // cases typeId is 1 while gifts remain, 0 when the last was just used and -1 when none could
    // be used.
    auto three = user.FindItemByID(7);
    EXPECT_EQ(three.typeId, 1);
    EXPECT_EQ(three.num, 2);
    EXPECT_EQ(user.ZPitems[0][0].itemNum, 2);

    auto last = user.FindItemByID(9);
    EXPECT_EQ(last.typeId, 0);
    EXPECT_EQ(last.num, 0);
    EXPECT_EQ(user.ZPitems[2][0].itemNum, 0);
    // The entry stays in its bucket with count 0, so finding the id is not enough to succeed.
    EXPECT_EQ(user.FindItemByID(9).typeId, -1) << "no gift of it is left";

    auto absent = user.FindItemByID(404);
    EXPECT_EQ(absent.typeId, -1);
    EXPECT_EQ(absent.num, 0);

    auto fromLast = user.FindItemByID(11);
    EXPECT_EQ(fromLast.num, 4);
    EXPECT_EQ(user.ZPitems[1][0].itemNum, 2) << "only the last match is used";

    user.ClearZPItems();
    EXPECT_EQ(user.ZPitems.size(), 3u);
    EXPECT_TRUE(user.ZPitems[0].empty() && user.ZPitems[1].empty() && user.ZPitems[2].empty());
}

TEST(UserState, SelectionIdsFollowTheAltarOrder) {
    struct Case {
        std::vector<std::string> picked;
        std::string ids;
        std::vector<std::string> list;
    };
    // The first two picks are appended, the third goes to the front, the fourth to the end and the
    // fifth to the front again. From "c,a,b,d," picking e therefore gives "e,c,a,b,d,".
    const Case cases[] = {{{}, "", {}},
                          {{"a"}, "a,", {"a"}},
                          {{"a", "b"}, "a,b,", {"a", "b"}},
                          {{"a", "b", "c"}, "c,a,b,", {"c", "a", "b"}},
                          {{"a", "b", "c", "d"}, "c,a,b,d,", {"c", "a", "b", "d"}},
                          {{"a", "b", "c", "d", "e"}, "e,c,a,b,d,", {"e", "c", "a", "b", "d"}}};
    for (const auto& c : cases) {
        hall::UserInfoCompoent user;
        for (const auto& id : c.picked) {
            EXPECT_TRUE(user.AddTabletGrid(Tablet(id)));
        }
        EXPECT_EQ(user.GetTableGridIds(), c.ids);
        EXPECT_EQ(user.PickedTabletIds(), c.list);
    }
}

TEST(UserState, SelectionRefusesDuplicatesAndRemovesById) {
    hall::UserInfoCompoent user;
    EXPECT_TRUE(user.AddTabletGrid(Tablet("1")));
    EXPECT_FALSE(user.AddTabletGrid(Tablet("1")));
    EXPECT_TRUE(user.AddTabletGrid(Tablet("2")));
    // The refused duplicate left the count alone.
    EXPECT_EQ(user.GetTabletGridCount(), 2);
    EXPECT_TRUE(user.HasTabletGrid("2"));
    EXPECT_FALSE(user.RemoveTabletGrid("3"));
    EXPECT_TRUE(user.RemoveTabletGrid("1"));
    EXPECT_FALSE(user.HasTabletGrid("1"));
    user.RemoveAllTabletGrid();
    EXPECT_EQ(user.GetTabletGridCount(), 0);
}

TEST(UserState, UserKindsComeFromTheHallInfo) {
    struct Case {
        int userType;
        bool main, other, create;
    };
    // Type 1 is the main user and type 2 the other user; types 2 and 3 may create, so creating is
    // not tied to being the other user.
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, true}, {3, false, false, true}};
    for (const auto& c : cases) {
        hall::UserInfoCompoent user;
        user.HallInfo.userInfo.userType = c.userType;
        EXPECT_EQ(user.IsMainUser(), c.main) << c.userType;
        EXPECT_EQ(user.IsOtherUser(), c.other) << c.userType;
        EXPECT_EQ(user.CanCreate(), c.create) << c.userType;
    }
}

TEST(UserState, GroupTabletIdsInListOrder) {
    hall::UserInfoCompoent user;
    EXPECT_EQ(user.GetGroupTableGridIds(), "");
    user.groupResult.tabletItems.resize(2);
    user.groupResult.tabletItems[0].tabletId = "t9";
    user.groupResult.tabletItems[1].tabletId = "t3";
    EXPECT_EQ(user.GetGroupTableGridIds(), "t9,t3,");
}

}  // namespace
