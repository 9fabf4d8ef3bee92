#pragma once

#include "core/CallBack.h"
#include "engine/ui/ScrollRect.h"

namespace hall {

// A pull-to-load list: tells its owner when the content is pulled more than 30 units past its
// bottom (callback1(true)), when it is not or the drag ended (callback1(false)), and when the user
// lets go in the pulled state (callback2). A list of one element arms the load on any drag.
class ScrollviewListener : public engine::ScrollRect {
public:
    ScrollviewListener();

    float f = -30;
    bool isRef = false;
    bool isDrag = false;
    CallBack<bool> callback1;
    CallBack<> callback2;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    void OnValueChanged(const glm::vec2& position);
};

}  // namespace hall
