/*
 * Fills a goods grid from its GoodsGridData and turns a click on it into a choice event on the
 * event bus. Init stores the data, finds the widgets on its first run and then paints name, plate
 * and icon; RefreshShow later repaints from the same stored data. The event carries a reference to
 * the grid's node, through which a receiver learns that the grid has gone.
 */
#include "screens/worship/GoodsGrid.h"

#include "core/GameEntry.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/worship/GoodsChoiceEventArgs.h"
#include "screens/worship/OfferingCatalog.h"
#include "screens/worship/OfferingIcons.h"

namespace hall {

GoodsChoiceEventArgs* GoodsChoiceEventArgs::Create(int32_t gid, GoodsGrid* goodsGrid, bool iszp) {
    auto* args = Acquire();
    args->GoodsID = gid;
    args->IsZP = iszp;
    args->m_grid = goodsGrid;
    // Grid() tests this link before it hands out the raw pointer; a null grid gets an empty link.
    args->m_gridNode = goodsGrid ? goodsGrid->GetNode().Ref() : engine::NodeRef();
    return args;
}

void GoodsGrid::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* data = std::any_cast<GoodsGridData>(&userData)) {
        gridData = *data;
    }
    // A repeated Init takes new data but keeps the widgets and does not register the click again.
    // The listener reads gridData when clicked, so it fires the new id.
    if (!m_wired) {
        m_wired = true;
        txtName = FindChild<engine::Text>("txtName");
        txtCount = FindChild<engine::Text>("txtCount");
        imgIcon = FindChild<engine::Image>("imgIcon");
        nameBg = FindChild<engine::RawImage>("nameBg");
        btnClick = GetNode().GetComponent<engine::Button>();
        zp = XFinder::FindNode(GetNode(), "zp");
        RegisterBtnListener(btnClick, [this] { OnGoodsClick(); });
    }
    if (txtName) {
        txtName->SetText(gridData.Name);
    }
    if (zp) {
        zp->SetActive(gridData.isZP);
    }
    FitNamePlate();
    // Without a sprite name, or when no sprite is found, the image keeps what it had.
    if (imgIcon && !gridData.iconSpr.empty()) {
        if (auto sprite = OfferingIcons::Small(gridData.iconSpr)) {
            imgIcon->SetSprite(sprite);
            imgIcon->SetNativeSize();
        }
    }
}

void GoodsGrid::FitNamePlate() {
    if (nameBg && nameBg->GetNode().Rect()) {
        nameBg->GetNode().Rect()->SetSizeDelta({NamePlateWidth(gridData.Name), kNamePlateHeight});
    }
}

void GoodsGrid::OnGoodsClick() {
    GameEntry::Event().Fire(this, GoodsChoiceEventArgs::Create(gridData.Id, this, gridData.isZP));
}

void GoodsGrid::RefreshShow(int num) {
    if (txtName) {
        txtName->SetText(gridData.Name);
    }
    // For 0 or less the old count text stays; 3 shows "x3".
    if (txtCount && num > 0) {
        txtCount->SetText("x" + std::to_string(num));
    }
    FitNamePlate();
}

void GoodsGrid::DesThis() {
    GetNode().Destroy();
}

}  // namespace hall
