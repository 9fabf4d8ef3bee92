/*
 * Switches one tab between its selected and unselected look. ReadFields supplies the nodes, then
 * Init measures both heights and starts the tab unselected. A tap only passes the tab to
 * UIActivity::OnGridBtnDown; the look changes when ShowG or HideG is called.
 */
#include "screens/home/UITypeListGrid.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/home/UIActivity.h"

namespace hall {

void UITypeListGrid::ReadFields(UITypeListGrid& grid, engine::FieldReader& f) {
    f.NodePath("tgMask", [&grid](engine::Node* n) { grid.tgMask = n; });
    f.NodePath("txtShow", [&grid](engine::Node* n) { grid.txtShow = n->GetComponent<engine::Text>(); });
}

void UITypeListGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* activity = std::any_cast<TypeListResultItem>(&userData)) {
        item = *activity;
    }
    cRectTran = GetNode().Rect();
    // Both heights are read before HideG sets one. A tab 80 high with a mask 120 high switches
    // between 80 and 120; without a mask Ghegiht equals Cheight, so selecting leaves the height
    // alone.
    Cheight = cRectTran ? cRectTran->SizeDelta().y : 0;
    engine::RectTransform* mask = tgMask ? tgMask->Rect() : nullptr;
    Ghegiht = mask ? mask->SizeDelta().y : Cheight;
    if (!m_wired) {
        m_wired = true;
        RegisterBtnListener(GetNode().GetComponent<engine::Button>(), [this] { OnBtnDown(); });
    }
    HideG();
}

void UITypeListGrid::OnBtnDown() {
    if (uIActivity) {
        uIActivity->OnGridBtnDown(this);
    }
}

void UITypeListGrid::ShowG() {
    if (tgMask) {
        tgMask->SetActive(true);
    }
    SetHeight(Ghegiht);
    if (txtShow) {
        txtShow->SetText("<color=black>" + item.name + "</color>");
    }
}

void UITypeListGrid::HideG() {
    if (tgMask) {
        tgMask->SetActive(false);
    }
    SetHeight(Cheight);
    if (txtShow) {
        txtShow->SetText("<color=white>" + item.name + "</color>");
    }
}

void UITypeListGrid::SetHeight(float height) {
    if (cRectTran) {
        cRectTran->SetSizeDelta({cRectTran->SizeDelta().x, height});
    }
}

}  // namespace hall
