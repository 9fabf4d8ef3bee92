/*
 * Drags a comment row of the wishes screen by hand-made pointer events and checks where the row
 * goes and whether a delete request is sent. The direction at the start of a drag decides who
 * takes it: a mostly vertical one goes to the scroll list, a mostly horizontal one slides the row.
 * Releasing a deletable row past a distance between 399 and 401 sends the delete, and the server's
 * answer then removes the row or puts it back. The list's layout is off during a slide and must be
 * on again at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "WishesFormFixture.h"
#include "backend/WishApi.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "screens/worship/UICommentGrid.h"

namespace hall {
namespace {

using testing::Envelope;
using testing::Json;
using testing::Wish;
using UICommentGridTest = testing::WishesFormFixture;

// The rows come from the wishes screen, which lays them out in its comment list.
TEST_F(UICommentGridTest, ACommentSwipedPastTheLineIsDeletedOnlyWhenAllowed) {
    UIWishes* form = Open();
    ASSERT_NE(form, nullptr);
    struct Case {
        float swipe;
        bool deletable;
        bool sendsDelete;
    };
    // The first and last cases bracket the swipe distance by one unit on each side; the middle one
    // goes far enough but has no permission.
    for (Case c : {Case{401, true, true}, Case{401, false, false}, Case{399, true, false}}) {
        SCOPED_TRACE(std::to_string(c.swipe) + (c.deletable ? " deletable" : " kept"));
        Json comments = {{"records",
                          {{{"commentId", 5},
                            {"userName", "陈雅琴"},
                            {"content", "说得真好。"},
                            {"isDelete", c.deletable}}}}};
        // The cases share one fixture, so requests and replies of the previous case are dropped
        // before the lantern is opened again.
        sent.clear();
        replies.clear();
        OpenFirstLantern(*form, Wish(1), comments);
        auto rows = Live(form->traCommentPar);
        ASSERT_EQ(rows.size(), 1u);
        auto* row = rows[0]->GetComponent<UICommentGrid>();
        auto* layout = form->traCommentPar->GetComponent<engine::LayoutGroup>();
        // Copied before dragging starts, since every later position is judged against this resting
        // place.
        const glm::vec3 rest = rows[0]->LocalPosition();
        const glm::vec2 start = rows[0]->Rect()->WorldRect().center();

        engine::PointerEventData data;
        // An upward drag scrolls the comment list and leaves the row where it is.
        auto* list = form->traCommentPar->Parent()->Parent()->GetComponent<engine::ScrollRect>();
        ASSERT_NE(list, nullptr);
        data.position = start + glm::vec2(1, 8);
        // Eight up against one sideways makes this a vertical drag.
        data.delta = {1, 8};
        row->OnBeginDrag(data);
        EXPECT_TRUE(list->Dragging());
        EXPECT_TRUE(layout->Enabled());
        // The pointer now moves far left, yet the row stays: the direction settled at the start
        // holds until the drag ends.
        data.position = start + glm::vec2(-300, 60);
        row->OnDrag(data);
        EXPECT_EQ(rows[0]->LocalPosition(), rest);
        row->OnEndDrag(data);
        EXPECT_FALSE(list->Dragging());
        Frames(4);

        data.position = start + glm::vec2(-5, 0);
        // Five sideways against one up makes this a slide. The value stays in data, so the second
        // swipe below starts as a slide too.
        data.delta = {-5, 1};
        row->OnBeginDrag(data);
        EXPECT_FALSE(layout->Enabled()) << "the list keeps still while a row slides";
        data.position = start + glm::vec2(30, 0);
        row->OnDrag(data);
        EXPECT_EQ(rows[0]->LocalPosition().x, rest.x) << "never right of its place";
        // The slide began at -5, so taking another 5 off leaves a row offset of exactly the swipe,
        // for example -406 + 5 = -401.
        data.position = start + glm::vec2(-5 - c.swipe, 0);
        row->OnDrag(data);
        EXPECT_NEAR(rows[0]->LocalPosition().x, rest.x - c.swipe, 0.01);
        EXPECT_EQ(rows[0]->LocalPosition().y, rest.y);
        // Counted after the last move, so only a request sent by the release itself makes the
        // difference.
        const size_t before = sent.size();
        row->OnEndDrag(data);
        EXPECT_EQ(sent.size() > before, c.sendsDelete);
        if (c.sendsDelete) {
            EXPECT_EQ(Last(), api::CommentDelete(5));
            // A refused delete shows why and the row goes back.
            Answer(Envelope("", false, "只有评论者或寄语作者可以删除评论"));
            EXPECT_EQ(Toasts().back(), "只有评论者或寄语作者可以删除评论");
            EXPECT_NEAR(rows[0]->LocalPosition().x, rest.x, 0.01);
            // Swiped again and deleted.
            data.position = start + glm::vec2(-5, 0);
            row->OnBeginDrag(data);
            data.position = start + glm::vec2(-5 - c.swipe, 0);
            row->OnDrag(data);
            row->OnEndDrag(data);
            Answer(Envelope("删除成功 ", true, "删除成功"));
            EXPECT_TRUE(Live(form->traCommentPar).empty());
        } else {
            // Without a delete the row needs some frames to get back, and its background must end
            // up plain white again.
            Frames(4);
            EXPECT_NEAR(rows[0]->LocalPosition().x, rest.x, 0.01);
            EXPECT_EQ(row->imgBg->GetColor(), (engine::Color{1, 1, 1, 1}));
        }
        // Holds for all three cases; a layout left off would stop the list from arranging its
        // rows.
        EXPECT_TRUE(layout->Enabled());
    }
}

}  // namespace
}  // namespace hall
