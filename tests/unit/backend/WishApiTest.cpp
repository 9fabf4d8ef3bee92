/*
 * Checks the requests for wishes, their comments, likes and the worship messages. Calls and
 * expected results sit side by side in one table that ExpectRequests compares. Wish and comment
 * texts are typed freely and travel in the query, so the rows use characters that would otherwise
 * break a URL.
 */
#include "ApiTestSupport.h"
#include "backend/WishApi.h"

namespace hall {
namespace {

class WishApiTest : public ApiTest {};

TEST_F(WishApiTest, WishCommentAndFeedRequests) {
    using M = HttpMethod;
    // In the wish, & and # become %26 and %23; a raw # would cut the query off there. The percent
    // sign in the comment becomes %25, so "100%" ends as 100%25. WishesList takes its page size
    // from the caller, whereas CommentList and WorshipMessageList supply 5 and 10 themselves.
    ExpectRequests({
        {"WishesList", api::WishesList("g1", 1, 20), M::Get,
         Url("/game/group/tablet/wishes/list?groupTabletId=g1&pageIndex=1&pageSize=20"), std::nullopt},
        {"WishesAdd", api::WishesAdd("g1", "愿&#安 康"), M::Get,
         Url("/game/group/tablet/wishes/add?groupTabletId=g1&word=%E6%84%BF%26%23%E5%AE%89%20%E5%BA%B7"),
         std::nullopt},
        {"WishesDetails", api::WishesDetails("w1"), M::Get,
         Url("/game/group/tablet/wishes/details?wordId=w1"), std::nullopt},
        {"WishesDelete", api::WishesDelete("w1"), M::Put, Url("/game/group/tablet/wishes/delete?wordId=w1"),
         std::nullopt},
        {"WishesLike", api::WishesLike("w1"), M::Put, Url("/game/group/tablet/wishes/like?wordId=w1"),
         std::nullopt},
        {"CommentList", api::CommentList(3, "w1"), M::Get,
         Url("/game/group/tablet/wishes/comment/list?pageIndex=3&pageSize=5&wordId=w1"), std::nullopt},
        {"CommentAdd", api::CommentAdd("w1", "好评 100%"), M::Post,
         Url("/game/group/tablet/wishes/comment/add?wordId=w1&content=%E5%A5%BD%E8%AF%84%20100%25"),
         std::nullopt},
        {"CommentDelete", api::CommentDelete(42), M::Put,
         Url("/game/group/tablet/wishes/comment/delete?commentId=42"), std::nullopt},
        {"WorshipMessageList", api::WorshipMessageList("h1", 2), M::Get,
         Url("/game/group/tablet/worship/message?ancestralHallId=h1&pageIndex=2&pageSize=10"), std::nullopt},
    });
}

}  // namespace
}  // namespace hall
