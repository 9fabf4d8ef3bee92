/*
 * Fire queues an event, and Update hands it to the handlers of its id and then releases it.
 * Handlers may call back into the bus during delivery, so Update looks subscriptions up afresh
 * before each call. EventSubscription holds one subscription and removes it when reset or
 * destroyed.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

namespace engine {

EventBus::~EventBus() {
    for (auto& queued : m_queue) {
        // Undelivered events still belong to the bus; they return to their pools without reaching
        // a handler.
        queued.args->Release();
    }
}

EventBus::SubscriptionId EventBus::Subscribe(int32_t eventId, Handler handler) {
    SubscriptionId id = m_nextId++;
    m_handlers[eventId].push_back({id, std::move(handler)});
    return id;
}

void EventBus::Unsubscribe(int32_t eventId, SubscriptionId id) {
    auto it = m_handlers.find(eventId);
    if (it == m_handlers.end()) {
        return;
    }
    std::erase_if(it->second, [id](const Subscription& s) { return s.id == id; });
    if (it->second.empty()) {
        m_handlers.erase(it);
    }
}

bool EventBus::HasSubscriber(int32_t eventId) const {
    return SubscriberCount(eventId) > 0;
}

size_t EventBus::SubscriberCount(int32_t eventId) const {
    auto it = m_handlers.find(eventId);
    return it == m_handlers.end() ? 0 : it->second.size();
}

void EventBus::Fire(const void* sender, GameEventArgs* args) {
    if (args != nullptr) {
        m_queue.push_back({sender, args});
    }
}

void EventBus::Update() {
    std::vector<Queued> batch;
    // Swapping keeps the loop's vector untouched by Fire, and a handler that fires its own event
    // again can't keep this loop going forever.
    batch.swap(m_queue);
    for (auto& queued : batch) {
        auto it = m_handlers.find(queued.args->Id());
        if (it != m_handlers.end()) {
            // Handlers may subscribe or unsubscribe while we deliver: copy the ids first and
            // deliver only to those still subscribed when their turn comes.
            std::vector<SubscriptionId> ids;
            for (const auto& s : it->second) {
                ids.push_back(s.id);
            }
            for (SubscriptionId id : ids) {
                // Looked up again for each id, since Unsubscribe erases the whole list once it is
                // empty.
                auto list = m_handlers.find(queued.args->Id());
                if (list == m_handlers.end()) {
                    break;
                }
                auto sub = std::find_if(list->second.begin(), list->second.end(),
                                        [id](const Subscription& s) { return s.id == id; });
                if (sub != list->second.end()) {
                    // Called through a copy: the handler may unsubscribe itself, or subscribe
                    // others and make the vector reallocate, while it is running.
                    Handler handler = sub->handler;
                    handler(queued.sender, *queued.args);
                }
            }
        }
        queued.args->Release();
    }
}

EventSubscription::EventSubscription(EventBus& bus, int32_t eventId, EventBus::Handler handler)
    : m_bus(&bus), m_eventId(eventId), m_id(bus.Subscribe(eventId, std::move(handler))) {}

EventSubscription::~EventSubscription() {
    Reset();
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : m_bus(other.m_bus), m_eventId(other.m_eventId), m_id(other.m_id) {
    // With a null bus, the moved-from object's destructor won't remove the subscription it gave
    // away.
    other.m_bus = nullptr;
}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // Drops the subscription held so far; overwriting its id would leave that handler on the
        // bus.
        Reset();
        m_bus = other.m_bus;
        m_eventId = other.m_eventId;
        m_id = other.m_id;
        other.m_bus = nullptr;
    }
    return *this;
}

void EventSubscription::Reset() {
    // Clearing the pointer makes a second call do nothing. The bus is held by plain pointer, so it
    // must outlive an active subscription.
    if (m_bus != nullptr) {
        m_bus->Unsubscribe(m_eventId, m_id);
        m_bus = nullptr;
    }
}

}  // namespace engine
