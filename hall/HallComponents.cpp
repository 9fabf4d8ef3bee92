/*
 * Binds each component class to the type name it is created by. The last three also pass a
 * ReadFields function, which takes their fields from data; the first three are registered without
 * one.
 */
#include "hall/HallComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "hall/CameraRotate.h"
#include "hall/FrameAnimator.h"
#include "hall/Goods.h"
#include "hall/HallTable.h"
#include "hall/House.h"
#include "hall/LightFlicker.h"

namespace hall {

void RegisterHallComponents(engine::ComponentRegistry& r) {
    r.Register<House>("House");
    r.Register<HallTable>("HallTable");
    r.Register<Goods>("Goods");
    r.Register<CameraRotate>("CameraRotate", CameraRotate::ReadFields);
    r.Register<LightFlicker>("LightFlicker", LightFlicker::ReadFields);
    r.Register<FrameAnimator>("FrameAnimator", FrameAnimator::ReadFields);
}

}  // namespace hall
