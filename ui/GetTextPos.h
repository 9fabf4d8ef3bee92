#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace hall {

// A label that takes pointer clicks and does nothing with them, so a click on it reaches no
// button or link label above it.
class GetTextPos : public engine::Text, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {}
};

}  // namespace hall
