/*
 * Drives a lamp's countdown by hand, without a scene or a real clock. ShowETime sets the remaining
 * seconds, ShowTime adds to them, and Update takes frame time and counts down in whole seconds.
 * The text, the day, hour, minute and second counters and the running and shown states all follow
 * from that.
 */
#include <gtest/gtest.h>

#include "screens/worship/LampCountdown.h"

namespace hall {
namespace {

TEST(ShopLampCountdown, TextShowsDaysOrAtLeastOneHour) {
    struct Case {
        int seconds;
        const char* text;
    };
    // From a full day on only days show, so 90061 seconds read as one day and the extra hour is
    // dropped. Below a day the hours have two digits and never fall under 01, even for 0 seconds.
    for (const Case& c :
         {Case{86400 + 3600 + 60 + 1, "剩余1天"}, Case{59, "剩余01时"}, Case{0, "剩余01时"},
          Case{5 * 3600 + 5, "剩余05时"}, Case{23 * 3600, "剩余23时"}, Case{31536000, "剩余365天"}}) {
        LampCountdown countdown;
        countdown.ShowETime(c.seconds);
        EXPECT_EQ(countdown.Text(), c.text) << c.seconds;
        EXPECT_TRUE(countdown.Running());
        EXPECT_TRUE(countdown.Shown());
    }
}

TEST(ShopLampCountdown, CountersSplitTheSeconds) {
    LampCountdown countdown;
    countdown.ShowETime(86400 + 3600 + 60 + 1);
    EXPECT_EQ(countdown.D, 1);
    EXPECT_EQ(countdown.H, 1);
    EXPECT_EQ(countdown.M, 1);
    EXPECT_EQ(countdown.S, 1);
    countdown.ShowTime(58);  // adds
    // 90061 + 58 = 90119; the seconds go from 1 to 59, so no minute is carried.
    EXPECT_EQ(countdown.Time(), 86400 + 3600 + 60 + 59);
    EXPECT_EQ(countdown.M, 1);
    EXPECT_EQ(countdown.S, 59);
}

TEST(ShopLampCountdown, TicksOncePerSecondAndBorrows) {
    LampCountdown countdown;
    countdown.ShowETime(86400);  // 1 day 0:00:00
    countdown.Update(0.6f);
    EXPECT_EQ(countdown.Time(), 86400);
    // The two steps add up to 1.2 seconds, which makes one tick; its borrow runs through all the
    // counters, from 1 day to 23:59:59.
    countdown.Update(0.6f);
    EXPECT_EQ(countdown.Time(), 86399);
    EXPECT_EQ(countdown.D, 0);
    EXPECT_EQ(countdown.H, 23);
    EXPECT_EQ(countdown.M, 59);
    EXPECT_EQ(countdown.S, 59);
    EXPECT_EQ(countdown.Text(), "剩余23时");
}

TEST(ShopLampCountdown, StopsAndHidesOneSecondAfterZero) {
    LampCountdown countdown;
    countdown.ShowETime(1);
    countdown.Update(1.01f);
    EXPECT_EQ(countdown.Time(), 0);
    EXPECT_TRUE(countdown.Running());
    EXPECT_TRUE(countdown.Shown());
    // Zero is still shown for one second; the tick after it stops and hides the countdown.
    countdown.Update(1.01f);
    EXPECT_FALSE(countdown.Running());
    EXPECT_FALSE(countdown.Shown());
    countdown.Update(5.0f);  // stopped: nothing changes
    EXPECT_EQ(countdown.Time(), 0);

    // A later purchase adds to nothing rather than to a second below zero.
    countdown.ShowTime(86400);
    EXPECT_EQ(countdown.Time(), 86400);
    EXPECT_EQ(countdown.Text(), "剩余1天");
}

TEST(ShopLampCountdown, ClearForgetsTheTime) {
    LampCountdown countdown;
    countdown.ShowETime(500);
    countdown.Clear();
    EXPECT_EQ(countdown.Time(), 0);
    EXPECT_FALSE(countdown.Shown());
    countdown.ShowTime(100);
    // 100 and not 600: the cleared 500 seconds do not come back.
    EXPECT_EQ(countdown.Time(), 100);
}

}  // namespace
}  // namespace hall
