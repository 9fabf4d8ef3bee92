#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/events/GameEventArgs.h"

namespace engine {

// Queued publish/subscribe: Fire only queues; Update (once a frame) delivers everything queued
// before it to the handlers subscribed at that moment, then returns the arguments to their pools.
class EventBus {
public:
    using Handler = std::function<void(const void* sender, const GameEventArgs& args)>;
    using SubscriptionId = uint64_t;

    EventBus() = default;
    ~EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    SubscriptionId Subscribe(int32_t eventId, Handler handler);
    void Unsubscribe(int32_t eventId, SubscriptionId id);
    bool HasSubscriber(int32_t eventId) const;
    size_t SubscriberCount(int32_t eventId) const;

    // Takes ownership of args. Delivered on the next Update, never inside this call.
    void Fire(const void* sender, GameEventArgs* args);

    // Delivers the queued events; events fired meanwhile wait for the next Update.
    void Update();
    size_t QueuedCount() const { return m_queue.size(); }

private:
    struct Subscription {
        SubscriptionId id;
        Handler handler;
    };
    struct Queued {
        const void* sender;
        GameEventArgs* args;
    };
    std::map<int32_t, std::vector<Subscription>> m_handlers;
    std::vector<Queued> m_queue;
    SubscriptionId m_nextId = 1;
};

// Unsubscribes when it goes away, so a form or component cannot leave a dangling handler.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventBus& bus, int32_t eventId, EventBus::Handler handler);
    ~EventSubscription();
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    void Reset();
    bool Active() const { return m_bus != nullptr; }

private:
    EventBus* m_bus = nullptr;
    int32_t m_eventId = 0;
    EventBus::SubscriptionId m_id = 0;
};

}  // namespace engine
