/*
 * Animates a new offering from the front of the hall to its place as a chain of tweens, each
 * started by the completion of the one before. Camera events mark the start and the arrival, and a
 * copy is hidden at the end. The callbacks run after ShowOff has returned, so they carry copies of
 * the values they need and check the node again each time.
 */
#include "engine/entity/EntityManager.h"
#include "engine/events/EventBus.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/SceneServices.h"
#include "engine/tween/TweenManager.h"
#include "hall/CameraEvents.h"
#include "hall/House.h"
#include "hall/OfferingKind.h"

namespace hall {
namespace {

// Where every new offering enters the hall before it is shown off.
constexpr glm::vec3 kFrontOfHall{5, 2, 42};

}  // namespace

void House::ShowOff(EntityBase& e, const PropArg& arg) {
    engine::SceneServices* services = Services();
    // Without tweens the offering simply stays where PlaceOffering put it, at its normal scale.
    if (!services || !services->Tweens) {
        return;
    }
    engine::TweenManager& tweens = *services->Tweens;
    engine::EventBus* bus = services->Events;
    engine::Node& node = e.GetNode();
    const glm::vec3 scale = node.LocalScale();
    const int id = e.Id();
    node.SetPosition(kFrontOfHall);
    if (bus) {
        bus->Fire(this, CameraTweenEventArgs::Create(arg.V3Pos, 0, id));
    }
    // Enlarged for the show-off only: with size 6 it enters at six times its scale, and the last
    // leg brings it to scale 1.
    node.SetLocalScale(scale * static_cast<float>(arg.size));
    const glm::vec3 target = arg.V3Pos;
    const glm::vec3 pause = arg.endPos;
    const bool needDel = arg.needDel;
    const int arrival = arg.rItem && IsFlowerOffering(arg.rItem->Type) ? -1 : 1;
    // The entity may be hidden in mid-flight, so the callbacks hold this reference instead of the
    // node and stop when it yields null.
    engine::NodeRef ref = node.Ref();
    engine::EntityManager* entities = Entities();
    tweens.DOMove(node, pause, 1)
        ->OnComplete([&tweens, ref, pause, target, needDel, arrival, id, bus, entities] {
            engine::Node* n = ref.Get();
            if (!n) {
                return;
            }
            // This moves to the point already reached, which makes it a pause of duration 1 before
            // the last leg.
            tweens.DOMove(*n, pause, 1)
                ->OnComplete([&tweens, ref, target, needDel, arrival, id, bus, entities] {
                    engine::Node* m = ref.Get();
                    if (!m) {
                        return;
                    }
                    // At 0.9 the scaling ends just before the move of duration 1, so the offering
                    // arrives at its final size.
                    tweens.DOScale(*m, glm::vec3(1), 0.9f);
                    tweens.DOMove(*m, target, 1)
                        ->OnComplete([ref, target, needDel, arrival, id, bus, entities] {
                            engine::Node* last = ref.Get();
                            if (!last) {
                                return;
                            }
                            last->SetPosition(target);
                            // A short sparkle where the offering comes to rest.
                            if (engine::Node* sparkle = last->Find("sparkle")) {
                                if (auto* emitter = sparkle->GetComponent<engine::ParticleEmitter>()) {
                                    emitter->Burst(emitter->system.settings.maxParticles);
                                }
                            }
                            if (bus) {
                                bus->Fire(nullptr, CameraTweenEventArgs::Create(target, arrival, id));
                            }
                            // Hiding goes by id, after the arrival event has been sent.
                            if (needDel && entities) {
                                entities->HideEntity(id);
                            }
                        });
                });
        });
}

}  // namespace hall
