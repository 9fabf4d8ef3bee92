#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A widget's list of listeners (onClick, onValueChanged). Listeners added while it is being
// invoked run from the next invocation on.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        m_listeners.push_back({m_nextId, std::move(listener)});
        return m_nextId++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) {
        auto snapshot = m_listeners;
        for (auto& [id, listener] : snapshot) {
            listener(args...);
        }
    }

private:
    std::vector<std::pair<ListenerId, Listener>> m_listeners;
    ListenerId m_nextId = 1;
};

}  // namespace engine
