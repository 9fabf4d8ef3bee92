/*
 * Computes how flowers and table goods spread sideways as the hall fills, and applies it to
 * everything standing. The number of table goods gives a row count, which pushes the flowers
 * outwards, and the number of whole animals decides how far each side closes up towards the
 * middle. RefreshHPos starts again from fixed values on each call, so repeated calls do not add
 * up.
 */
#include "core/GameEntry.h"
#include "engine/events/EventBus.h"
#include "engine/scene/SceneServices.h"
#include "hall/CameraEvents.h"
#include "hall/House.h"
#include "hall/OfferingKind.h"
#include "state/UserInfoCompoent.h"

namespace hall {
namespace {

// One place on the table: the spacing of dishes, and how far the flowers move out per row.
constexpr float kStep = 1.1f;

}  // namespace

// Up to 6 goods give 0, 7 to 9 give 1, 10 to 12 give 2.
int House::RowCount(int n) {
    return n < 6 ? 0 : (n - 6 + 2) / 3;
}

// Integer division moves the two sides in turn: k = 1 puts the left at -4.4 with the right still
// at 3.3, and k = 2 brings the right to 4.4.
float House::RightFlowerSlot(int k) {
    return static_cast<float>((k + 2) / 2 - 1) * kStep + 3.3f;
}

float House::LeftFlowerSlot(int k) {
    return -(static_cast<float>((k + 1) / 2) * kStep + 3.3f);
}

// With no animal both sides move in by one step, with one only the left side does, and with two
// nothing moves. An x of 0 stays.
float House::ShiftForAnimals(float x, size_t wholeAnimals) {
    if (wholeAnimals == 0 && x > 0) {
        x -= kStep;
    }
    if (wholeAnimals < 2 && x < 0) {
        x += kStep;
    }
    return x;
}

void House::RefreshHPos() {
    UserInfoCompoent& state = State();
    const int k = RowCount(centitiesCount);
    if (engine::SceneServices* services = Services(); services && services->Events) {
        services->Events->Fire(this, CameraInitSizeEventArgs::Create(k, isHasDown));
    }
    for (EntityBase* e : state.EntitiesH) {
        const OfferingKind kind = e->dRItem ? KindOf(*e->dRItem) : OfferingKind::Table;
        if (kind == OfferingKind::Wreath || kind == OfferingKind::FlowerBasket) {
            continue;
        }
        const float x = e->GetXPos();
        if (x < 0) {
            e->SetXPos(LeftFlowerSlot(k));
        } else if (x > 0) {
            e->SetXPos(RightFlowerSlot(k));
        }
    }
    for (EntityBase* e : state.Entities) {
        const OfferingKind kind = e->dRItem ? KindOf(*e->dRItem) : OfferingKind::Table;
        const bool flower = kind == OfferingKind::FreshFlowers;
        if (!(IsTableType(e->GetItemType()) || flower) || kind == OfferingKind::WholeAnimal) {
            continue;
        }
        // Flowers start from the slot the first loop has just set, so that loop must run first.
        // Table goods start from their unshifted anchor.
        const float x = flower ? e->GetXPos() : e->v3Key.x;
        e->SetXPos(ShiftForAnimals(x, qzy.size()));
    }
}

}  // namespace hall
