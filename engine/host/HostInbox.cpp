/*
 * Delivery swaps the queue out under the lock and calls the receiver without it, so a receiver may
 * post again; such messages wait for the next delivery.
 */
#include "engine/host/HostInbox.h"

namespace engine {

void HostInbox::Post(std::string name, std::optional<std::string> argument) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back({std::move(name), std::move(argument)});
}

void HostInbox::Deliver(const Receiver& receiver) {
    std::vector<Message> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_messages);
    }
    for (const auto& message : batch) {
        receiver(message);
    }
}

size_t HostInbox::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

}  // namespace engine
