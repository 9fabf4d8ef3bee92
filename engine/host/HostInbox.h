#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Messages from the host wait here until the host step of the next frame, whatever thread
// posted them; they are then delivered by name on the main thread, in arrival order.
class HostInbox {
public:
    struct Message {
        std::string name;
        std::optional<std::string> argument;  // nothing: the no-argument form
    };
    using Receiver = std::function<void(const Message&)>;

    void Post(std::string name, std::optional<std::string> argument);
    void Deliver(const Receiver& receiver);
    size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

}  // namespace engine
