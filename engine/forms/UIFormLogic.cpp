/*
 * Open and close switch the availability flag together with the node's active state; pause and
 * resume switch only the active state, so a paused form still counts as available.
 */
#include "engine/forms/UIFormLogic.h"

#include "engine/scene/Node.h"

namespace engine {

void UIFormLogic::OnInit(const std::any&) {}

void UIFormLogic::OnOpen(const std::any&) {
    m_available = true;
    GetNode().SetActive(true);
}

void UIFormLogic::OnClose(bool, const std::any&) {
    GetNode().SetActive(false);
    m_available = false;
}

void UIFormLogic::OnPause() {
    GetNode().SetActive(false);
}

void UIFormLogic::OnResume() {
    GetNode().SetActive(true);
}

void UIFormLogic::OnDepthChanged(int, int depthInUIGroup) {
    m_depthInGroup = depthInUIGroup;
}

}  // namespace engine
