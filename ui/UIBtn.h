#pragma once

#include "engine/scene/Node.h"
#include "ui/XUIItemBase.h"

namespace hall {

// A tab button: its highlight node, and optionally the page shown with it. Both are set in the
// layout (fields "m_Transform" and "target", paths from the layout's root).
class UIBtn : public XUIItemBase {
public:
    engine::NodeRef m_Transform;
    engine::NodeRef target;

    // Marks or unmarks the tab: the highlight and the page.
    void SetGridShow(bool shown);
    // The highlight only.
    void SetMaskShow(bool shown);
};

}  // namespace hall
