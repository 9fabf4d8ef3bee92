/*
 * Shows one comment row and splits its drags: OnBeginDrag settles the direction once, and the
 * later drag calls follow it. A vertical gesture is passed to the scroll view above the row, while
 * a horizontal one moves the row itself with the parent's layout switched off. On release the row
 * either sends the delete request or slides back, and the answer destroys it or slides it back
 * too. The layout goes on again when the row is deleted or back in place.
 */
#include "screens/worship/UICommentGrid.h"

#include <algorithm>
#include <cmath>

#include "backend/RequestRecord.h"
#include "backend/WishApi.h"
#include "bridge/ToastText.h"
#include "core/GameEntry.h"
#include "engine/base/Strings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hall {
namespace {

constexpr float kRowPadding = 10;
constexpr int kLevelsToList = 3;

}  // namespace

void UICommentGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* record = std::any_cast<CommentGrid>(&userData)) {
        commentGrid = *record;
    }
    txtUsr = FindChild<engine::Text>("txtUsr");
    txtContent = FindChild<engine::Text>("txtContent");
    imgBg = GetNode().GetComponent<engine::Image>();
    rectTransform = GetNode().Rect();
    if (txtUsr) {
        txtUsr->SetText(commentGrid.userName + ":");
    }
    if (txtContent) {
        txtContent->SetText(commentGrid.content);
    }
    // Measured after the text is set, as the height follows from it: a preferred height of 50
    // gives a row of 60.
    if (rectTransform && txtContent) {
        rectTransform->SetSizeDelta(
            {rectTransform->SizeDelta().x, txtContent->PreferredHeight() + kRowPadding});
    }
}

glm::vec2 UICommentGrid::PointerInParent(const engine::PointerEventData& data) const {
    engine::Node* parent = GetNode().Parent();
    engine::RectTransform* rect = parent ? parent->Rect() : nullptr;
    return rect ? rect->WorldToLocal(data.position) : data.position;
}

engine::Node* UICommentGrid::ListScrollView() const {
    engine::Node* node = &GetNode();
    for (int i = 0; i < kLevelsToList && node; ++i) {
        node = node->Parent();
    }
    return node;
}

engine::LayoutGroup* UICommentGrid::ParentLayout() const {
    engine::Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<engine::LayoutGroup>() : nullptr;
}

void UICommentGrid::SetParentLayout(bool enabled) {
    if (engine::LayoutGroup* layout = ParentLayout()) {
        layout->SetEnabled(enabled);
    }
}

// Equal movement counts as vertical: (5, 5) scrolls the list, (-8, 3) moves the row.
void UICommentGrid::OnBeginDrag(engine::PointerEventData& data) {
    m_BeginDragDirection =
        std::abs(data.delta.x) > std::abs(data.delta.y) ? Direction::Horizontal : Direction::Vertical;
    if (m_BeginDragDirection == Direction::Vertical) {
        engine::ExecuteEvents::Execute<engine::IBeginDragHandler>(
            ListScrollView(), [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(data); });
        return;
    }
    // A row still sliding back from an earlier swipe rests where it belongs first.
    if (GameEntry::IsFilled()) {
        GameEntry::Tween().Kill(&GetNode(), true);
    }
    // Read after the running slide is ended; a row caught at -120 would otherwise take that as its
    // resting place.
    initPos = GetNode().LocalPosition();
    SetParentLayout(false);
    // Keeps the grabbed point under the pointer: row at 0 and pointer at 150 give -150, so a
    // pointer at 50 puts the row at -100.
    offset = glm::vec2(initPos) - PointerInParent(data);
}

void UICommentGrid::OnDrag(engine::PointerEventData& data) {
    if (m_BeginDragDirection == Direction::Vertical) {
        engine::ExecuteEvents::Execute<engine::IDragHandler>(
            ListScrollView(), [&](engine::IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    tempVec = PointerInParent(data) + offset;
    GetNode().SetLocalPosition({std::min(tempVec.x, initPos.x), initPos.y, 0});
    const float d = initPos.x - GetNode().LocalPosition().x;
    // Half of kDeleteSwipe, 200 units, gives k = 0.5 and half of each eColor channel; beyond 400
    // the tint stays full.
    const float k = std::clamp(d, 0.1f, kDeleteSwipe) / kDeleteSwipe;
    if (imgBg) {
        imgBg->SetColor({eColor.r * k, eColor.g * k, eColor.b * k, eColor.a * k});
    }
}

void UICommentGrid::OnEndDrag(engine::PointerEventData& data) {
    if (m_BeginDragDirection == Direction::Vertical) {
        engine::ExecuteEvents::Execute<engine::IEndDragHandler>(
            ListScrollView(), [&](engine::IEndDragHandler& h) { h.OnEndDrag(data); });
        return;
    }
    const float d = initPos.x - GetNode().LocalPosition().x;
    // Exactly 400 units is not enough. The row stays where it was released until the answer comes.
    if (d > kDeleteSwipe && commentGrid.isDelete && m_send) {
        RequestText(m_send, api::CommentDelete(commentGrid.commentId),
                    AnswerTo::While(m_alive).OrElse([this] { SlideBack(); }),
                    [this](const std::string& text) { OnDeleteReply(text); });
        return;
    }
    SlideBack();
}

// The layout goes on only after the slide, since it would otherwise place the row itself. Without
// GameEntry there is no tween, so the row jumps back at once.
void UICommentGrid::SlideBack() {
    auto finish = [this] {
        GetNode().SetLocalPosition(initPos);
        if (imgBg) {
            imgBg->SetColor({1, 1, 1, 1});
        }
        SetParentLayout(true);
    };
    if (!GameEntry::IsFilled()) {
        finish();
        return;
    }
    GameEntry::Tween().Kill(&GetNode());
    GameEntry::Tween().DOLocalMove(GetNode(), initPos, kSlideBackSeconds)->OnComplete(finish);
}

void UICommentGrid::OnDeleteReply(const std::string& text) {
    auto reply = deal_detail::DecodeEnvelope<std::string>(text);
    // Success alone is not enough, the result text must match too; a reply that cannot be decoded
    // slides back without a toast.
    if (reply && reply->success && engine::Trim(reply->result) == "删除成功") {
        SetParentLayout(true);
        GetNode().Destroy();
        return;
    }
    if (reply && !reply->success) {
        ToastText(reply->message);
    }
    // A row the server kept goes back to its place rather than hanging half off the list.
    SlideBack();
}

void UICommentGrid::OnDestroy() {
    // Drops a delete answer that comes after the row is gone, as its handlers use this row.
    m_alive.reset();
    if (GameEntry::IsFilled()) {
        GameEntry::Tween().Kill(&GetNode());
    }
    XUIItemBase::OnDestroy();
}

}  // namespace hall
