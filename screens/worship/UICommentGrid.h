#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "backend/ApiSend.h"
#include "backend/records/WishRecords.h"
#include "core/CallBack.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventHandlers.h"
#include "ui/CustomScrollRect.h"
#include "ui/XUIItemBase.h"

namespace engine {
class Image;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace hall {

// One comment under an open wish. Swiped left it turns light red; let go more than kDeleteSwipe
// units left it is deleted when the viewer may delete it, otherwise it slides back. A vertical drag
// scrolls the comment list instead.
class UICommentGrid : public XUIItemBase,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr float kDeleteSwipe = 400;
    static constexpr float kSlideBackSeconds = 0.3f;

    // userData: a CommentGrid.
    void Init(engine::Node& parent, const std::any& userData) override;
    // The path the delete request takes (the wishes screen hands over its own).
    void SetSend(ApiSender send) { m_send = std::move(send); }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDestroy() override;

    CommentGrid commentGrid;
    engine::Text* txtUsr = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Image* imgBg = nullptr;
    glm::vec3 initPos{0};
    engine::RectTransform* rectTransform = nullptr;
    Direction m_BeginDragDirection = Direction::Horizontal;
    glm::vec2 offset{0};
    glm::vec2 tempVec{0};
    engine::Color eColor{1, 0.6f, 0.6f, 0.8f};

private:
    // The pointer in the parent's space, where the row's local position lives.
    glm::vec2 PointerInParent(const engine::PointerEventData& data) const;
    engine::Node* ListScrollView() const;
    engine::LayoutGroup* ParentLayout() const;
    void SetParentLayout(bool enabled);
    void SlideBack();
    void OnDeleteReply(const std::string& text);

    ApiSender m_send;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
