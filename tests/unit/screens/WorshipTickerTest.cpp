/*
 * Checks which message the ticker puts on which line at each beat, and when message paging stops.
 * Beats plays the part of the screen: it tells the ticker how many lines exist, adds one when a
 * step asks for it, and notes every step for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/worship/WorshipTicker.h"

namespace hall {
namespace {

// Lines shown per beat as (line, message), with the line hidden on that beat or -1.
struct Beat {
    int line;
    int message;
    int hide;
};

std::vector<Beat> Beats(WorshipTicker& ticker, int messages, int beats) {
    std::vector<Beat> out;
    int lines = 0;
    for (int i = 0; i < beats; ++i) {
        const auto step = ticker.Next(messages, lines);
        if (!step) {
            out.push_back({-1, -1, -1});
            continue;
        }
        if (step->newLine) {
            ++lines;
        }
        out.push_back({step->line, step->message, step->hide.value_or(-1)});
    }
    return out;
}

TEST(WorshipTicker, NoMessagesShowNothing) {
    WorshipTicker ticker;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(ticker.Next(0, 0).has_value());
    }
    EXPECT_EQ(ticker.getIndex, 0);
    EXPECT_EQ(ticker.cWorshipGridIndex, 0);
}

TEST(WorshipTicker, TwoMessagesAlternateOnFourLines) {
    WorshipTicker ticker;
    const auto beats = Beats(ticker, 2, 7);
    const std::vector<Beat> expected = {{0, 0, -1}, {1, 1, -1}, {2, 0, -1}, {3, 1, 0},
                                        {0, 0, 1},  {1, 1, 2},  {2, 0, 3}};
    ASSERT_EQ(beats.size(), expected.size());
    for (size_t i = 0; i < beats.size(); ++i) {
        EXPECT_EQ(beats[i].line, expected[i].line) << "beat " << i;
        EXPECT_EQ(beats[i].message, expected[i].message) << "beat " << i;
        EXPECT_EQ(beats[i].hide, expected[i].hide) << "beat " << i;
    }
}

TEST(WorshipTicker, FewerMessagesAfterARefreshStartAgainFromTheFirst) {
    WorshipTicker ticker;
    Beats(ticker, 5, 3);
    ASSERT_EQ(ticker.cWorshipGridIndex, 3);
    // Index 3 is past the two messages left. Message 0 is expected, not 3 modulo 2, which would be
    // 1.
    const auto step = ticker.Next(2, 3);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->message, 0);
}

TEST(WorshipPaging, StopsAtTheLastPage) {
    WorshipPaging paging;
    // Page 1 is current at the start, so one step reaches the last page; a refused step leaves
    // cPage as it was.
    paging.Pagemax = 2;
    EXPECT_TRUE(paging.NextPage());
    EXPECT_EQ(paging.cPage, 2);
    EXPECT_FALSE(paging.NextPage());
    EXPECT_EQ(paging.cPage, 2);
    EXPECT_FALSE(paging.NextPage());
    EXPECT_EQ(paging.cPage, 2);
}

}  // namespace
}  // namespace hall
