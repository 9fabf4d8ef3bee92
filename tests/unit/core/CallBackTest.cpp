/*
 * Checks that invoking an empty callback does nothing and that a filled one receives its five
 * arguments in order, with an argument-free callback as the smallest case.
 */
#include "core/CallBack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CallBack, AnEmptyCallbackIsNotCalledAndAFilledOneGetsEveryArgument) {
    hall::CallBack<int, std::string, bool, float, double> none;
    hall::Invoke(none, 1, std::string("a"), true, 1.5f, 2.5);  // must simply do nothing
    std::string seen;
    hall::CallBack<int, std::string, bool, float, double> five = [&](int a, std::string b, bool c, float d,
                                                                     double e) {
        seen = std::to_string(a) + b + (c ? "T" : "F") + std::to_string(static_cast<int>(d * 2)) +
               std::to_string(static_cast<int>(e * 2));
    };
    hall::Invoke(five, 1, std::string("a"), true, 1.5f, 2.5);
    // 1.5f doubled is 3 and 2.5 doubled is 5, both exact, so the pieces join as "1", "a", "T",
    // "3", "5".
    EXPECT_EQ(seen, "1aT35");
    int zero = 0;
    hall::CallBack<> noArgs = [&] { ++zero; };
    hall::Invoke(noArgs);
    EXPECT_EQ(zero, 1);
}

}  // namespace
