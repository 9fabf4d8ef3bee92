/*
 * Plays the sky of wishes against hand-made backend answers: lanterns hung in boxes page by page,
 * texts typed at the host's keyboard, an opened wish with its comments and likes, deletion and
 * closing. A test acts on the form, compares the last request sent, hands over the answer and then
 * reads the nodes. The order matters, because one answer often triggers the next request, such as
 * a reload after a successful post.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "WishesFormFixture.h"
#include "backend/WishApi.h"
#include "bridge/BridgeEvents.h"
#include "core/XFinder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "screens/worship/UICommentGrid.h"

namespace hall {
namespace {

using testing::Envelope;
using testing::Json;
using testing::Wish;
using testing::WishPage;
using UIWishesTest = testing::WishesFormFixture;

TEST_F(UIWishesTest, FiveLanternsFillABoxOnDistinctRowsAndColumnsAndTheSixthStartsTheNext) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->imgLanernPar, nullptr);
    EXPECT_NE(Last().url.find("wishes/list?groupTabletId=9&pageIndex=1&pageSize=5"), std::string::npos);
    // The arguments are the first id, the number of wishes and the number of pages, as the
    // lanterns and the last-page check below show.
    Answer(WishPage(1, 5, 2));
    auto boxes = Live(form->imgLanernPar);
    ASSERT_EQ(boxes.size(), 1u);
    auto lanterns = Lanterns(*boxes[0]);
    ASSERT_EQ(lanterns.size(), 5u);
    std::set<float> columns;
    std::set<float> rows;
    for (UILantern* lantern : lanterns) {
        // Cell (2, 3) of five, for example, hangs at x 50 + 2 * 260 = 570 and y -3 * 110 = -330.
        const glm::vec3 p = lantern->GetNode().LocalPosition();
        // Cells of 1300 / 5 by 550 / 5, shifted 50 to the right and growing downwards.
        EXPECT_EQ(static_cast<int>(p.x - 50) % 260, 0) << p.x;
        EXPECT_LE(p.y, 0);
        EXPECT_EQ(static_cast<int>(-p.y) % 110, 0) << p.y;
        columns.insert(p.x);
        rows.insert(p.y);
        EXPECT_NE(lantern->_Img->Texture(), nullptr) << "a lantern picture from the layout";
    }
    // Five different values on each axis mean that no two lanterns share a row or a column.
    EXPECT_EQ(columns.size(), 5u);
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(lanterns[0]->GetWordID(), "1");
    EXPECT_EQ(lanterns[0]->_txtName->GetText(), "陈1:");
    EXPECT_EQ(lanterns[0]->_txtContent->GetText(), "寄语1");

    form->OnNextPage();
    EXPECT_NE(Last().url.find("pageIndex=2&pageSize=5"), std::string::npos);
    Answer(WishPage(6, 1, 2));
    boxes = Live(form->imgLanernPar);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(Lanterns(*boxes[1]).size(), 1u);
    // A grid of one has the single cell (0, 0), so this position is exact even though cells are
    // drawn at random.
    EXPECT_EQ(Lanterns(*boxes[1])[0]->GetNode().LocalPosition(), glm::vec3(50, 0, 0)) << "one wish: one cell";

    // On the last page a pull sends nothing and stays there.
    const size_t before = sent.size();
    form->OnNextPage();
    // Pulling twice also shows that the page number does not creep past the last page.
    form->OnNextPage();
    EXPECT_EQ(sent.size(), before);
    EXPECT_EQ(form->cPage, 2);
}

TEST_F(UIWishesTest, EveryGridHasOneCellPerRowAndColumn) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->GetXYPos(0).empty());
    for (int n : {1, 2, 3, 5, 8}) {
        // One draw could be right by luck, so each size is drawn twenty times.
        for (int draw = 0; draw < 20; ++draw) {
            auto cells = form->GetXYPos(n);
            ASSERT_EQ(static_cast<int>(cells.size()), n);
            std::set<int> xs;
            std::set<int> ys;
            for (const glm::ivec2& c : cells) {
                EXPECT_TRUE(c.x >= 0 && c.x < n && c.y >= 0 && c.y < n);
                xs.insert(c.x);
                ys.insert(c.y);
            }
            // n cells with n different columns and n different rows, all in range, use every row
            // and column once.
            EXPECT_EQ(static_cast<int>(xs.size()), n);
            EXPECT_EQ(static_cast<int>(ys.size()), n);
        }
    }
    // The draw is random: five cells do not always fall on the diagonal.
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 10; ++draw) {
        std::vector<int> order;
        for (const glm::ivec2& c : form->GetXYPos(5)) {
            // Both coordinates are below 5, so x * 10 + y gives each cell its own number: (3, 1)
            // becomes 31.
            order.push_back(c.x * 10 + c.y);
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(UIWishesTest, AShortReplyThenAFullOneNeverRunsOutOfCells) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    // A backend that claims a further page after a short one: the box has no cell left for more.
    Answer(WishPage(1, 2, 2));
    form->OnNextPage();
    Answer(WishPage(3, 5, 2));
    auto boxes = Live(form->imgLanernPar);
    // The second page opens a box of its own with a grid drawn for five, instead of topping up the
    // box of two.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Lanterns(*boxes[0]).size(), 2u);
    EXPECT_EQ(Lanterns(*boxes[1]).size(), 5u);
}

TEST_F(UIWishesTest, KeyboardTextBecomesAWishOrACommentAndEmptyTextSendsNothing) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    Answer(WishPage(1, 1, 1));
    form->btnWishes->Press();
    auto keyboard = HostCalls("OpenKeyboardWithContentFromUlvar");
    ASSERT_EQ(keyboard.size(), 1u);
    EXPECT_EQ(std::get<std::string>(keyboard[0].args[1]), "请输入寄语");
    EXPECT_EQ(std::get<int32_t>(keyboard[0].args[3]), 500);

    const size_t before = sent.size();
    bus.Fire(this, GetAInputeContentEventArgs::Create(""));
    // Frames pass so that a request, if the form made one, would be counted.
    Frames(2);
    EXPECT_EQ(sent.size(), before) << "empty text sends nothing";

    bus.Fire(this, GetAInputeContentEventArgs::Create("愿先人安息 & 平安"));
    Frames(2);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(Last(), api::WishesAdd("9", "愿先人安息 & 平安"));
    // The backend's message shows on success too, and the sky is hung again from the first page.
    Answer(Envelope("12", true, "寄语发布成功"));
    EXPECT_EQ(Toasts().back(), "寄语发布成功");
    EXPECT_EQ(Last(), api::WishesList("9", 1, 5));
    Answer(WishPage(1, 2, 1));
    EXPECT_EQ(Live(form->imgLanernPar).size(), 1u) << "the old lanterns went";

    bus.Fire(this, GetAInputeContentEventArgs::Create("太长"));
    Frames(2);
    // With success false only the message is taken over; the add request stays the last one sent.
    Answer(Envelope("", false, "寄语太长"));
    EXPECT_EQ(Toasts().back(), "寄语太长");
    EXPECT_EQ(Last().url.find("wishes/list"), std::string::npos) << "a refused wish reloads nothing";

    // With a wish open the review button asks for a comment.
    OpenFirstLantern(*form, Wish(1), {{"records", Json::array()}});
    form->btnReview->Press();
    keyboard = HostCalls("OpenKeyboardWithContentFromUlvar");
    ASSERT_EQ(keyboard.size(), 2u);
    EXPECT_EQ(std::get<std::string>(keyboard[1].args[1]), "请输入评论");
    EXPECT_EQ(std::get<int32_t>(keyboard[1].args[3]), 200);
    // The same keyboard event now becomes a comment on wish 1, because a lantern is open; nothing
    // in the event itself says which is meant.
    bus.Fire(this, GetAInputeContentEventArgs::Create("同感"));
    Frames(2);
    EXPECT_EQ(Last(), api::CommentAdd("1", "同感"));
    Answer(Envelope("评论成功"));
    EXPECT_EQ(Toasts().back(), "评论成功");
    // After a comment its list is reloaded, not the sky.
    EXPECT_EQ(Last(), api::CommentList(1, "1"));
}

TEST_F(UIWishesTest, AnOpenLanternShowsItsWishLikesAndOnlyItsAllowedControls) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    Json comments = {
        {"records",
         {{{"commentId", 5}, {"userName", "陈雅琴"}, {"content", "说得真好。"}, {"isDelete", true}},
          {{"commentId", 6}, {"userName", "陈建国"}, {"content", "同愿。"}, {"isDelete", false}}}}};
    // The wish is not deletable, is liked and has 3 likes, which the hidden delete button, the
    // visible mark and the count repeat.
    OpenFirstLantern(*form, Wish(1, false, true, 3), comments);
    EXPECT_TRUE(form->traWishesGridShow->ActiveSelf());
    EXPECT_FALSE(form->btnClose->GetNode().ActiveSelf()) << "the sky's close button hides under the details";
    EXPECT_FALSE(form->btnDelete->GetNode().ActiveSelf());
    EXPECT_TRUE(form->btnLikeMask->ActiveSelf());
    EXPECT_EQ(form->txtLikeCount->GetText(), "3");
    EXPECT_EQ(form->txtWishesGridShow->GetText(), "寄语1");
    EXPECT_EQ(form->txtName->GetText(), "陈1");
    EXPECT_EQ(form->txtTime->GetText(), "2026-04-05 10:00");
    auto rows = Live(form->traCommentPar);
    ASSERT_EQ(rows.size(), 2u);
    auto* first = rows[0]->GetComponent<UICommentGrid>();
    EXPECT_EQ(first->txtUsr->GetText(), "陈雅琴:");
    EXPECT_EQ(first->txtContent->GetText(), "说得真好。");

    // A like shows the backend's text and the count and mark the backend gives back.
    form->btnLike->Press();
    EXPECT_EQ(Last(), api::WishesLike("1"));
    Answer(Envelope("已取消点赞"));
    EXPECT_EQ(Toasts().back(), "已取消点赞");
    EXPECT_EQ(Last(), api::WishesDetails("1"));
    // The count falls from 3 to 2 because the details are fetched again and say so; the form need
    // not work out the toggle itself.
    Answer(Envelope(Wish(1, false, false, 2)));
    EXPECT_FALSE(form->btnLikeMask->ActiveSelf());
    EXPECT_EQ(form->txtLikeCount->GetText(), "2");

    // The details' close control brings the sky back.
    form->btnWishesGridClose->Press();
    EXPECT_FALSE(form->traWishesGridShow->ActiveSelf());
    EXPECT_TRUE(form->btnClose->GetNode().ActiveSelf());
}

TEST_F(UIWishesTest, DeletingAWishAsksFirstThenTellsAndHangsTheSkyAgain) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    OpenFirstLantern(*form, Wish(1, true), {{"records", Json::array()}});
    ASSERT_TRUE(form->btnDelete->GetNode().ActiveSelf());
    form->btnDelete->Press();
    Frames(3);
    auto* popup = ui.GetUIForm("Assets/GameMain/Perfabs/UI/Popup.prefab");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Last(), api::CommentList(1, "1")) << "nothing is deleted before the user confirms";
    // Confirming goes through the popup's own button, and only this sends the delete request.
    XFinder::FindComponent_DFS<engine::Button>(popup->GetNode(), "btnOK")->Press();
    Frames(2);
    EXPECT_EQ(Last(), api::WishesDelete("1"));
    Answer(Envelope("删除成功", true, "删除成功"));
    EXPECT_EQ(Toasts().back(), "删除成功");
    EXPECT_FALSE(form->traWishesGridShow->ActiveSelf());
    EXPECT_TRUE(form->btnClose->GetNode().ActiveSelf());
    // The form must forget the lantern, since the reload takes down the lanterns it belonged to.
    EXPECT_EQ(form->CurrentLantern(), nullptr);
    EXPECT_EQ(Last(), api::WishesList("9", 1, 5));
}

TEST_F(UIWishesTest, ClosingDropsTheSkyAndLateAnswers) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    // The answer to the opening request is taken out of the queue unanswered, to be delivered once
    // the form is closed.
    auto late = std::move(replies.back());
    replies.pop_back();
    form->Close();
    Frames(2);
    // A successful page of five, so that its being dropped is due to the closing and not to its
    // content.
    late(true, WishPage(1, 5, 1).dump());
    Frames(4);
    EXPECT_TRUE(Live(form->imgLanernPar).empty()) << "an answer for a closed sky hangs nothing";
    EXPECT_EQ(form->cPage, 1);
}

}  // namespace
}  // namespace hall
