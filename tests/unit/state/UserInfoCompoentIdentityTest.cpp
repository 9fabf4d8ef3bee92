/*
 * Feeds comma-separated visit messages to SetToken and checks the token, group, st, shared tablet
 * and share flag it extracts, in that order. IsShareTable is then derived from the current
 * ShareFlag and tablet id, whereas shareEnter is set once from the message and outlives a later
 * change of the flag.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "state/UserInfoCompoent.h"

namespace {

// One message with the state expected after it. shareFlag is compared with both ShareFlag and
// shareEnter, which start out equal.
struct TokenCase {
    const char* message;
    const char* token;
    const char* group;
    const char* st;
    const char* shared;
    bool shareFlag;
    bool isShareTable;
};

TEST(VisitIdentity, TokenMessageFieldsAndTheSharedTabletTest) {
    // A shared tablet needs a true flag and an id that is neither empty nor the word null. The
    // flag ignores case and surrounding spaces, so " True " counts but "yes" does not.
    const TokenCase cases[] = {
        {"tok,g1,st1,,false", "tok", "g1", "st1", "", false, false},
        {"tok,g1,st1,77,true", "tok", "g1", "st1", "77", true, true},
        {"tok,g1,st1,77,TRUE", "tok", "g1", "st1", "77", true, true},
        {"tok,g1,st1,77, True ", "tok", "g1", "st1", "77", true, true},
        {"tok,g1,st1,null,true", "tok", "g1", "st1", "null", true, false},
        {"tok,g1,st1,,true", "tok", "g1", "st1", "", true, false},
        {"tok,g1,st1,77,false", "tok", "g1", "st1", "77", false, false},
        // Short or malformed messages: what is there is kept, the rest stays empty and false.
        {"tok,g1", "tok", "g1", "", "", false, false},
        {"", "", "", "", "", false, false},
        {"tok,g1,st1,77,yes", "tok", "g1", "st1", "77", false, false},
    };
    for (const auto& c : cases) {
        hall::UserInfoCompoent user;
        user.SetToken(c.message);
        SCOPED_TRACE(c.message);
        // Even the empty message sets canIn.
        EXPECT_TRUE(user.canIn);
        EXPECT_EQ(user.Token, c.token);
        EXPECT_EQ(user.GroupID, c.group);
        EXPECT_EQ(user.StID, c.st);
        EXPECT_EQ(user.ShareGroupTabletID, c.shared);
        EXPECT_EQ(user.ShareFlag, c.shareFlag);
        EXPECT_EQ(user.shareEnter, c.shareFlag);
        EXPECT_EQ(user.IsShareTable(), c.isShareTable);
    }
}

TEST(VisitIdentity, ClearingTheShareFlagEndsTheSharedTabletButNotShareEnter) {
    hall::UserInfoCompoent user;
    user.SetToken("tok,g1,st1,77,true");
    user.ShareFlag = false;
    EXPECT_FALSE(user.IsShareTable());
    EXPECT_TRUE(user.shareEnter);
}

TEST(VisitIdentity, MalformedMessagesAreLoggedWithoutTheToken) {
    // The first message lacks fields; the second has all five but a flag that is neither true nor
    // false.
    for (const char* message : {"secret-token-123,g1", "secret-token-123,g1,st1,,maybe"}) {
        engine::ScopedLogCapture log;
        hall::UserInfoCompoent user;
        user.SetToken(message);
        EXPECT_FALSE(log.Text().empty()) << message;
        EXPECT_FALSE(log.Contains("secret-token-123")) << log.Text();
    }
}

}  // namespace
