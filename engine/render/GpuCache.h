#pragma once

#include <map>
#include <memory>

namespace engine {

// GPU copies of CPU-side objects, keyed by the owner's identity. The key is the owner's control
// block (a weak_ptr keeps it alive), so a new object at a freed object's address never finds the
// old copy. Sweep hands every copy whose owner has gone to `release`.
template <class Entry>
class GpuCache {
public:
    // The entry for this owner, default-made on first use; `fresh` tells which.
    Entry& Get(const std::shared_ptr<const void>& owner, bool& fresh) {
        auto [it, inserted] = m_entries.try_emplace(std::weak_ptr<const void>(owner));
        fresh = inserted;
        return it->second;
    }

    template <class Release>
    void Sweep(Release&& release) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->first.expired()) {
                release(it->second);
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class Release>
    void Clear(Release&& release) {
        for (auto& [owner, entry] : m_entries) {
            release(entry);
        }
        m_entries.clear();
    }

    size_t Size() const { return m_entries.size(); }

private:
    std::map<std::weak_ptr<const void>, Entry, std::owner_less<std::weak_ptr<const void>>> m_entries;
};

}  // namespace engine
