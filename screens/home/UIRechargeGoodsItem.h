#pragma once

#include <any>
#include <memory>

#include "backend/records/WalletRecords.h"
#include "ui/XUIItemBase.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace hall {

// One gift of a recharge reward level: its picture, name and count.
class UIRechargeGoodsItem : public XUIItemBase {
public:
    // userData: a RechargeGoodsItem.
    void Init(engine::Node& parent, const std::any& userData) override;
    void OnDestroy() override { m_alive.reset(); }

    RechargeGoodsItem rechargeGoodsItem;
    engine::Text* txtName = nullptr;
    engine::RawImage* imgGoods = nullptr;
    engine::Text* txtCount = nullptr;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hall
