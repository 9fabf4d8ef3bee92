#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class FieldReader;
}

namespace hall {

// A layout-only control: a click on the button of its node hides the target node (the close
// control of a card, or a tap that dismisses a hint). No screen code needs to know it is there.
class HideOnClick : public engine::Component {
public:
    static void ReadFields(HideOnClick& c, engine::FieldReader& f);
    void SetTarget(engine::Node* target) { m_target = target ? target->Ref() : engine::NodeRef(); }
    void Awake() override;
    void OnDestroy() override;

private:
    engine::NodeRef m_target;
    engine::UIEvent<>::ListenerId m_listener = 0;
};

}  // namespace hall
