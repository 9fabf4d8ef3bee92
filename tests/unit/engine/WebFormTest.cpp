/*
 * Checks the percent-encoding of form bodies: UrlEncode works byte by byte on UTF-8, and WebForm
 * applies it to names and values before joining them.
 */
#include "engine/net/WebForm.h"

#include <gtest/gtest.h>

#include "engine/net/UrlEncode.h"

namespace engine {
namespace {

TEST(UrlEncodeTest, OnlyUnreservedBytesStayAsTheyAre) {
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},         {"a b+c", "a%20b%2Bc"},
        {"&=?#/%", "%26%3D%3F%23%2F%25"},     {"张", "%E5%BC%A0"},
        {"line\r\nbreak", "line%0D%0Abreak"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(UrlEncode(in), out) << in;
    }
}

TEST(WebFormTest, FieldsAreJoinedInOrderWithBothSidesEncoded) {
    WebForm form;
    EXPECT_EQ(form.Encode(), "");
    // Adding b before a& tells insertion order from sorted order.
    form.AddField("b", "2");
    form.AddField("a&", "x=y");
    form.AddField("empty", "");
    EXPECT_EQ(form.Encode(), "b=2&a%26=x%3Dy&empty=");
}

}  // namespace
}  // namespace engine
