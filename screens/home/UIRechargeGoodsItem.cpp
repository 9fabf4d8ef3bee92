/*
 * Fills one gift cell from the record passed to Init: name and count are written at once, while
 * the picture follows when its download answers.
 */
#include "screens/home/UIRechargeGoodsItem.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace hall {

void UIRechargeGoodsItem::Init(engine::Node& parent, const std::any& userData) {
    XUIItemBase::Init(parent, userData);
    if (const auto* gift = std::any_cast<RechargeGoodsItem>(&userData)) {
        rechargeGoodsItem = *gift;
    }
    txtName = FindChild<engine::Text>("txtName");
    txtCount = FindChild<engine::Text>("txtCount");
    imgGoods = FindChild<engine::RawImage>("imgGoods");
    if (txtName) {
        txtName->SetText(rechargeGoodsItem.name);
    }
    if (txtCount) {
        txtCount->SetText("x" + std::to_string(rechargeGoodsItem.itemNum));
    }
    if (rechargeGoodsItem.img.empty()) {
        return;
    }
    // The download may answer after OnDestroy has reset m_alive. The lambda holds only a weak
    // pointer, so the expired check has to come before imgGoods is read through this.
    std::weak_ptr<bool> alive = m_alive;
    DownLoadImg(rechargeGoodsItem.img,
                [this, alive](bool isSuccess, std::shared_ptr<engine::Texture> texture) {
                    if (isSuccess && !alive.expired() && imgGoods) {
                        imgGoods->SetTexture(std::move(texture));
                        imgGoods->SetNativeSize();
                    }
                });
}

}  // namespace hall
