#include <gtest/gtest.h>

#include <vector>

#include "screens/worship/WorshipMessageMarkup.h"
#include "screens/worship/WorshipTicker.h"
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
    EXPECT_EQ(
        WorshipMessageMarkup(Record("张三", {"李公", "李母"}, "果盘")),
        "<a text=name><color=#ffdd8b>张三</color></a>祭拜了<a text=pw><color=#ff9d7f>李公,李母,</color></a>"
        "<color=#ffffff>果盘</color>");
    EXPECT_EQ(WorshipTabletNames({}), "");
}

TEST(WorshipMessageMarkup, ParsesIntoTheTwoLinks) {
    const auto markup = WorshipMessageMarkup(Record("张三", {"李公", "李母"}, "果盘"));
    const auto parsed = TextLinkParser::Parse(markup);
    ASSERT_EQ(parsed.links.size(), 2u);
    EXPECT_EQ(parsed.links[0].name, "name");
    EXPECT_EQ(parsed.links[1].name, "pw");
}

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
    const auto step = ticker.Next(2, 3);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->message, 0);
}

TEST(WorshipPaging, StopsAtTheLastPage) {
    WorshipPaging paging;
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
