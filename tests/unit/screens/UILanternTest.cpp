/*
 * Checks how a wish is cut for its lantern: sixteen characters stay whole, a seventeenth brings an
 * ellipsis.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/worship/UILantern.h"

namespace hall {
namespace {

TEST(UILanternTest, ALongWishShowsItsStartAndTheDetailsTheRest) {
    const std::string sixteen = "愿祖先保佑全家平安健康长寿福满门";
    struct Case {
        std::string wish, shown;
    };
    // Characters count, not bytes: sixteen Chinese ones are 48 bytes. A broken byte passes
    // through.
    for (const Case& c : {Case{"", ""}, Case{sixteen, sixteen}, Case{sixteen + "庭", sixteen + "…"},
                          Case{"abcdefghijklmnopqrst", "abcdefghijklmnop…"}, Case{"好\xff", "好\xff"}}) {
        EXPECT_EQ(UILantern::Shortened(c.wish), c.shown) << c.wish;
    }
}

}  // namespace
}  // namespace hall
