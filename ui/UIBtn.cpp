/*
 * Switches a tab's highlight and page together, or the highlight alone, skipping a reference that
 * yields no node.
 */
#include "ui/UIBtn.h"

namespace hall {

void UIBtn::SetGridShow(bool shown) {
    SetMaskShow(shown);
    if (engine::Node* page = target.Get()) {
        page->SetActive(shown);
    }
}

void UIBtn::SetMaskShow(bool shown) {
    if (engine::Node* highlight = m_Transform.Get()) {
        highlight->SetActive(shown);
    }
}

}  // namespace hall
