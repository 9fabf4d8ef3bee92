/*
 * Keeps renditions in a list ordered by last use, with a hash index pointing into its nodes, both
 * guarded by one mutex.
 */
#include "server/pictures/PictureCache.h"

namespace hall::server {

std::shared_ptr<const Rendition> PictureCache::Find(const std::string& key) {
    std::lock_guard guard(m_Mutex);
    auto found = m_Index.find(key);
    if (found == m_Index.end()) {
        return nullptr;
    }
    // Splicing relinks the node without copying it, so the iterator held in the index stays valid.
    m_Order.splice(m_Order.begin(), m_Order, found->second);
    return found->second->second;
}

void PictureCache::Put(const std::string& key, std::shared_ptr<const Rendition> rendition) {
    std::size_t size = rendition->data.size() + key.size();
    if (size > m_Budget / 8) {
        return;
    }
    std::lock_guard guard(m_Mutex);
    if (m_Index.contains(key)) {
        return;
    }
    m_Order.emplace_front(key, std::move(rendition));
    m_Index.emplace(key, m_Order.begin());
    m_Used += size;
    while (m_Used > m_Budget) {
        const Entry& last = m_Order.back();
        m_Used -= last.second->data.size() + last.first.size();
        // The index entry goes first, since its key is read from the node that pop_back destroys.
        m_Index.erase(last.first);
        m_Order.pop_back();
    }
}

}  // namespace hall::server
