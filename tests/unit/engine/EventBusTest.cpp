/*
 * Exercises an event bus that queues: Fire stores the arguments, Update hands them to the handlers
 * subscribed to their class id, and the arguments then go back to a pool. Every test has its own
 * bus, but the pools belong to the argument classes and outlive it. Pool sizes are therefore
 * compared with an earlier count and not with fixed numbers.
 */
#include "engine/events/EventBus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Instances come from the pool through Create. Fire passes them to the bus, which returns them;
// one that is never fired has to be released by its holder.
class NameEventArgs : public engine::PooledEventArgs<NameEventArgs> {
public:
    static NameEventArgs* Create(std::string name) {
        auto* args = Acquire();
        args->Name = std::move(name);
        return args;
    }
    // Without this the next Acquire would hand out an instance that still carries the previous
    // name.
    void Clear() override { Name.clear(); }
    std::string Name;
};

class OtherEventArgs : public engine::PooledEventArgs<OtherEventArgs> {
public:
    void Clear() override {}
};

TEST(EventBus, DeliversOnTheNextUpdateNeverInsideFire) {
    engine::EventBus bus;
    std::vector<std::string> seen;
    bus.Subscribe(NameEventArgs::EventID(), [&](const void*, const engine::GameEventArgs& e) {
        seen.push_back(static_cast<const NameEventArgs&>(e).Name);
    });
    bus.Fire(nullptr, NameEventArgs::Create("first"));
    EXPECT_TRUE(seen.empty());
    bus.Update();
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST(EventBus, EventsFiredByAHandlerWaitForTheFollowingUpdate) {
    engine::EventBus bus;
    int deliveries = 0;
    bus.Subscribe(NameEventArgs::EventID(), [&](const void*, const engine::GameEventArgs&) {
        // Only the first delivery fires again, so the chain ends: the first Update delivers "once"
        // and queues "again", the second delivers "again".
        if (++deliveries == 1) {
            bus.Fire(nullptr, NameEventArgs::Create("again"));
        }
    });
    bus.Fire(nullptr, NameEventArgs::Create("once"));
    bus.Update();
    EXPECT_EQ(deliveries, 1);
    bus.Update();
    EXPECT_EQ(deliveries, 2);
}

TEST(EventBus, ArgumentsReturnClearedToTheirPoolAndAreReused) {
    engine::EventBus bus;
    std::string payload;
    const void* sender = nullptr;
    // Only its address matters, as a sender the handler can recognise.
    int marker = 0;
    bus.Subscribe(NameEventArgs::EventID(), [&](const void* s, const engine::GameEventArgs& e) {
        // Copied here because the arguments are cleared once delivery is over.
        payload = static_cast<const NameEventArgs&>(e).Name;
        sender = s;
    });
    NameEventArgs* first = NameEventArgs::Create("payload");
    bus.Fire(&marker, first);
    // Taken while the instance sits in the queue, so its return shows as exactly one more.
    size_t pooledBefore = NameEventArgs::PooledCount();
    bus.Update();
    EXPECT_EQ(payload, "payload");
    EXPECT_EQ(sender, &marker);
    EXPECT_EQ(NameEventArgs::PooledCount(), pooledBefore + 1);
    NameEventArgs* second = NameEventArgs::Acquire();
    // Earlier tests may have left other instances in the pool, so this relies on the last one
    // returned being the first handed out.
    EXPECT_EQ(second, first) << "the pooled instance is handed out again";
    EXPECT_TRUE(second->Name.empty()) << "a returned instance is cleared";
    // This instance was never fired, so no bus will return it.
    second->Release();
}

TEST(EventBus, EventWithoutSubscriberIsDroppedAndIdsDifferPerClass) {
    engine::EventBus bus;
    EXPECT_NE(NameEventArgs::EventID(), OtherEventArgs::EventID());
    int calls = 0;
    bus.Subscribe(OtherEventArgs::EventID(), [&](const void*, const engine::GameEventArgs&) { ++calls; });
    bus.Fire(nullptr, NameEventArgs::Create("nobody listens"));
    bus.Update();
    EXPECT_EQ(calls, 0);
    // An event nobody listens to leaves the queue too; it is not kept for a later subscriber.
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

TEST(EventBus, UnsubscribedHandlersAreNotCalledEvenWhenRemovedDuringDelivery) {
    engine::EventBus bus;
    int a = 0;
    int b = 0;
    // Captured by reference, since the id is known only after the first handler has been added.
    engine::EventBus::SubscriptionId second = 0;
    bus.Subscribe(NameEventArgs::EventID(), [&](const void*, const engine::GameEventArgs&) {
        ++a;
        // Runs before the second handler's turn in the same delivery, so b stays 0 although both
        // were subscribed when the event was fired.
        bus.Unsubscribe(NameEventArgs::EventID(), second);
    });
    second = bus.Subscribe(NameEventArgs::EventID(), [&](const void*, const engine::GameEventArgs&) { ++b; });
    bus.Fire(nullptr, NameEventArgs::Create("x"));
    bus.Update();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    {
        engine::EventSubscription scoped(bus, NameEventArgs::EventID(),
                                         [&](const void*, const engine::GameEventArgs&) { ++b; });
        // The first handler and the scoped one. At the end of the block the scoped one
        // unsubscribes itself, leaving one.
        EXPECT_EQ(bus.SubscriberCount(NameEventArgs::EventID()), 2u);
    }
    EXPECT_EQ(bus.SubscriberCount(NameEventArgs::EventID()), 1u);
}

TEST(EventBus, QueuedArgumentsAreReleasedWhenTheBusGoesAway) {
    NameEventArgs* args = NameEventArgs::Create("never delivered");
    // Counted after Create, so the instance is not in the pool yet; destroying the bus with the
    // event still queued must add it.
    size_t pooledBefore = NameEventArgs::PooledCount();
    {
        engine::EventBus bus;
        bus.Fire(nullptr, args);
    }
    EXPECT_EQ(NameEventArgs::PooledCount(), pooledBefore + 1);
}

}  // namespace
