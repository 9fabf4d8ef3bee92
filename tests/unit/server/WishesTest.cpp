// Wishes: paging, who may delete, likes and comments; and typed text that looks like SQL.
#include "ServerHarness.h"

namespace hall::server::test {
namespace {

class WishesTest : public ServerTest {
protected:
    WisheslistResult Page(int index, int size) {
        return Ok<WisheslistResult>(Get("/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=" +
                                        std::to_string(index) + "&pageSize=" + std::to_string(size)));
    }
    // Returns the new wish's id as text, ready for the later addresses. The word is encoded
    // because it may hold Chinese characters, spaces or quotes, which cannot stand in a query as
    // they are.
    std::string AddWish(const std::string& word, const std::string& token) {
        return Ok<std::string>(
            Get("/game/group/tablet/wishes/add?groupTabletId=1&word=" + UrlEncode(word), token));
    }
};

TEST_P(WishesTest, PagesFollowTheAskedSize) {
    // The demo puts six wishes on group tablet 1.
    struct Case {
        int index, size, records, pages;
    };
    // Six wishes at 5 a page make two pages, of 5 and 1. Page 3 lies past the end and is still a
    // success: no records, with total and pages unchanged. Six at a size of 6 is exactly one page,
    // with no empty second one.
    for (Case c :
         {Case{1, 5, 5, 2}, Case{2, 5, 1, 2}, Case{3, 5, 0, 2}, Case{1, 4, 4, 2}, Case{1, 6, 6, 1}}) {
        auto page = Page(c.index, c.size);
        EXPECT_EQ(page.total, 6);
        EXPECT_EQ(static_cast<int>(page.records.size()), c.records) << c.index << "/" << c.size;
        EXPECT_EQ(page.pages, c.pages) << c.index << "/" << c.size;
        EXPECT_EQ(page.current, c.index);
    }
    // No page count can be worked out for a size of 0, so the request is refused instead of
    // answered with an empty page.
    EXPECT_FALSE(
        Decode<WisheslistResult>(Get("/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=1&pageSize=0"))
            .success);
    auto first = Page(1, 6).records;
    // Ids arrive as text and are compared as numbers, since "10" sorts before "9" as text.
    EXPECT_GT(std::stoi(first.front().wordId), std::stoi(first.back().wordId)) << "newest first";
}

TEST_P(WishesTest, OnlyTheAuthorOrTheMainUserDeletes) {
    // The creator writes the wish, so the member is neither its author nor the main user.
    std::string wish = AddWish("愿先人安息", kCreatorToken);
    auto seenByMember =
        Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish, kMemberToken));
    // The flag isDelete tells whether this viewer may delete the wish, not whether it has been
    // deleted. The refused delete that follows checks that the server enforces the same rule.
    EXPECT_FALSE(seenByMember.isDelete);
    auto refused = Decode<std::string>(Put("/game/group/tablet/wishes/delete?wordId=" + wish, kMemberToken));
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish)).isDelete);
    EXPECT_TRUE(Decode<std::string>(Put("/game/group/tablet/wishes/delete?wordId=" + wish)).success);
    EXPECT_FALSE(
        Decode<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish)).success);
}

TEST_P(WishesTest, LikesToggleAndCommentsKeepTheirRights) {
    std::string wish = AddWish("清明时节", kMemberToken);
    // One endpoint both sets and removes a like. The message tells which happened, and the second
    // call by the same user brings the count back to 0.
    EXPECT_EQ(Ok<std::string>(Put("/game/group/tablet/wishes/like?wordId=" + wish)), "点赞成功");
    auto liked = Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish));
    EXPECT_TRUE(liked.isLike);
    EXPECT_EQ(liked.likeCount, 1);
    EXPECT_EQ(Ok<std::string>(Put("/game/group/tablet/wishes/like?wordId=" + wish)), "已取消点赞");
    EXPECT_EQ(Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish)).likeCount,
              0);

    // Three roles: the member wrote the wish, the creator wrote the comment, and the main user did
    // neither.
    ASSERT_TRUE(Decode<std::string>(Post("/game/group/tablet/wishes/comment/add?wordId=" + wish +
                                             "&content=" + UrlEncode("同感"),
                                         kCreatorToken))
                    .success);
    auto comments = [&](const std::string& token) {
        return Ok<CommentResult>(
            Get("/game/group/tablet/wishes/comment/list?pageIndex=1&pageSize=5&wordId=" + wish, token));
    };
    auto asMain = comments(kMainToken).records.at(0);
    // The main user's right to delete any wish does not extend to comments, unlike in the test
    // above.
    EXPECT_FALSE(asMain.isDelete) << "neither commenter nor wish author";
    EXPECT_TRUE(comments(kMemberToken).records.at(0).isDelete) << "the wish's author";
    // The comment's id is a number here, while wish ids are text.
    std::string id = std::to_string(asMain.commentId);
    EXPECT_FALSE(
        Decode<std::string>(Put("/game/group/tablet/wishes/comment/delete?commentId=" + id)).success);
    // The wish's author may remove a comment someone else left under the wish.
    auto removed =
        Decode<std::string>(Put("/game/group/tablet/wishes/comment/delete?commentId=" + id, kMemberToken));
    EXPECT_TRUE(removed.success);
    EXPECT_EQ(removed.result, "删除成功");
    EXPECT_EQ(comments(kMainToken).total, 0);
}

TEST_P(WishesTest, SqlLookingTextIsStoredAsTextOrRefused) {
    // Pasted into a statement, the quote would end the string, OR 1=1 would match every row and
    // the dashes would comment out the rest.
    const std::string evil = "' OR 1=1 --";
    std::string wish = AddWish(evil, kMainToken);
    EXPECT_EQ(Ok<WisheslistRecordsItem>(Get("/game/group/tablet/wishes/details?wordId=" + wish)).word, evil);
    ASSERT_TRUE(Decode<std::string>(Post("/game/group/tablet/wishes/comment/add?wordId=" + wish +
                                         "&content=" + UrlEncode(evil)))
                    .success);
    auto comments = Ok<CommentResult>(
        Get("/game/group/tablet/wishes/comment/list?pageIndex=1&pageSize=5&wordId=" + wish));
    EXPECT_EQ(comments.records.at(0).content, evil);
    const std::string e = UrlEncode(evil);
    // A search that ran this text as SQL would find every tablet. A total of 0 shows it was looked
    // for as a plain name.
    auto search =
        Ok<SingleListResult>(Post("/game/v2/memorial/tablet/single/list?ancestralHallId=1&name=" + e +
                                  "&pageIndex=1&pageSize=5&stId=1"));
    EXPECT_EQ(search.total, 0);
    // As a filter, an unknown relation key is no error: the call succeeds with an empty list.
    auto members =
        Decode<std::vector<MemberListItem>>(Get("/game/memorial/tablet/member/list?relationKey=" + e));
    EXPECT_TRUE(members.success);
    EXPECT_TRUE(members.result.empty());
    // Where an id is expected, such a value is refused.
    for (const std::string& path :
         {"/game/group/tablet/wishes/details?wordId=" + e,
          "/game/group/tablet/add?ancestralHallId=1&tabletIds=" + e,
          "/game/group/tablet/buy?byCount=1&days=1&itemId=1001&groupTabletId=" + e}) {
        // Adding and buying are POST requests and the details a GET. Each path needs its proper
        // method, or the refusal could come from the method instead of the id.
        EXPECT_FALSE(
            Decode<std::string>(path.find("add") != std::string::npos || path.find("buy") != std::string::npos
                                    ? Post(path)
                                    : Get(path))
                .success)
            << path;
    }
    // The six demo wishes and the one added above.
    EXPECT_EQ(Page(1, 100).total, 7) << "the table is intact";
}

TEST_P(WishesTest, EveryMemberSeesANewWishFirstWithTheirOwnLikeAndRights) {
    std::string wish = AddWish("愿祖先保佑全家平安", kMemberToken);
    struct Viewer {
        std::string token;
        bool mayDelete;
    };
    // The author, the main user and someone who is neither. All see the same first wish, but only
    // the first two may delete it.
    for (Viewer v : {Viewer{kMemberToken, true}, Viewer{kMainToken, true}, Viewer{kCreatorToken, false}}) {
        auto first =
            Ok<WisheslistResult>(
                Get("/game/group/tablet/wishes/list?groupTabletId=1&pageIndex=1&pageSize=5", v.token))
                .records.at(0);
        EXPECT_EQ(first.wordId, wish) << v.token;
        // The name is the author's, whoever is looking.
        EXPECT_EQ(first.userName, "陈雅琴");
        EXPECT_EQ(first.isDelete, v.mayDelete) << v.token;
    }
    const std::string like = "/game/group/tablet/wishes/like?wordId=" + wish;
    const std::string details = "/game/group/tablet/wishes/details?wordId=" + wish;
    ASSERT_EQ(Ok<std::string>(Put(like, kMainToken)), "点赞成功");
    ASSERT_EQ(Ok<std::string>(Put(like, kCreatorToken)), "点赞成功");
    // The member liked nothing: the count is shared by all viewers, while isLike belongs to the
    // one asking.
    EXPECT_EQ(Ok<WisheslistRecordsItem>(Get(details, kMemberToken)).likeCount, 2);
    EXPECT_FALSE(Ok<WisheslistRecordsItem>(Get(details, kMemberToken)).isLike) << "a like is the liker's own";
    // Only the main user's own like is taken back: the count goes from 2 to 1, and the creator's
    // like stays.
    ASSERT_EQ(Ok<std::string>(Put(like, kMainToken)), "已取消点赞");
    auto seen = Ok<WisheslistRecordsItem>(Get(details, kCreatorToken));
    EXPECT_EQ(seen.likeCount, 1);
    EXPECT_TRUE(seen.isLike);
    // A deleted wish takes its comments and likes out of reach.
    ASSERT_TRUE(
        Decode<std::string>(Put("/game/group/tablet/wishes/delete?wordId=" + wish, kMemberToken)).success);
    // The creator's like existed before the delete, yet neither toggling it nor adding a comment
    // works once the wish is gone.
    EXPECT_FALSE(Decode<std::string>(Put(like, kCreatorToken)).success);
    EXPECT_FALSE(Decode<std::string>(Post("/game/group/tablet/wishes/comment/add?wordId=" + wish +
                                              "&content=" + UrlEncode("迟到的评论"),
                                          kCreatorToken))
                     .success);
}

INSTANTIATE_TEST_SUITE_P(Stores, WishesTest, AllStores(), StoreName);
}  // namespace
}  // namespace hall::server::test
