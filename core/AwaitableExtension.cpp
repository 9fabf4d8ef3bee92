/*
 * Keeps the one pending entity wait and the two event handlers that finish it. AwaitShowEntity
 * stores an id and two callbacks in the shared state, and Subscribe makes sure the handlers listen
 * on the current bus. The event whose id matches then runs one callback; events for other ids are
 * passed over.
 */
#include "core/AwaitableExtension.h"

namespace hall {

AwaitableExtension::EntityWait& AwaitableExtension::Wait() {
    static EntityWait wait;
    return wait;
}

void AwaitableExtension::ResetForTests() {
    // Pending callbacks are dropped without being run, and the cleared bus pointer makes the next
    // Subscribe register again.
    Wait() = EntityWait{};
}

void AwaitableExtension::Subscribe() {
    EntityWait& wait = Wait();
    // Repeated waits on the same bus keep their subscriptions; a different bus gets new ones,
    // which replace the old.
    if (wait.bus == &GameEntry::Event()) {
        return;
    }
    wait.bus = &GameEntry::Event();
    wait.shown = engine::EventSubscription(*wait.bus, engine::ShowEntitySuccessEventArgs::EventID(),
                                           [](const void*, const engine::GameEventArgs& a) {
                                               const auto& e =
                                                   static_cast<const engine::ShowEntitySuccessEventArgs&>(a);
                                               EntityWait& w = Wait();
                                               if (e.EntityId == w.s_EntitySerialId && w.succeed) {
                                                   // Both callbacks are taken out of the shared state
                                                   // before the call, so a callback that starts the
                                                   // next wait does not have its new pair wiped
                                                   // afterwards.
                                                   auto succeed = std::move(w.succeed);
                                                   w.succeed = nullptr;
                                                   w.fail = nullptr;
                                                   succeed(e.LiveEntity());
                                               }
                                           });
    wait.failed = engine::EventSubscription(*wait.bus, engine::ShowEntityFailureEventArgs::EventID(),
                                            [](const void*, const engine::GameEventArgs& a) {
                                                const auto& e =
                                                    static_cast<const engine::ShowEntityFailureEventArgs&>(a);
                                                EntityWait& w = Wait();
                                                if (e.EntityId == w.s_EntitySerialId && w.fail) {
                                                    engine::Log::Error(e.ErrorMessage);
                                                    // Same order as on success, for the same reason.
                                                    auto fail = std::move(w.fail);
                                                    w.succeed = nullptr;
                                                    w.fail = nullptr;
                                                    fail();
                                                }
                                            });
}

}  // namespace hall
