#pragma once

#include <any>

#include "hall/EntityBase.h"
#include "hall/OfferingKind.h"

namespace hall {

// An offering, lamp or fire standing in the hall. A fire burns for its row's Cont seconds of game
// time, then the hall puts it out.
class Goods : public EntityBase {
public:
    bool needFire = false;
    float timer = 0;

    void OnInit(const std::any& userData) override;
    void OnHide() override;
    void Update(const engine::FrameTime& time) override;

    void SetDRItem(const DRItem& rItem) override { dRItem = rItem; }
    void NeedFire() override { needFire = dRItem && IsBurning(dRItem->Type); }
};

}  // namespace hall
