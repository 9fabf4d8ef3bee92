#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace hall::server {

// A picture as it goes out: its type and bytes.
struct Rendition {
    std::string mime;
    std::string data;
};

// The pictures served lately, as stored or resized, least recently used dropped first past a byte
// budget: the same request costs a decode only once.
class PictureCache {
public:
    explicit PictureCache(std::size_t budgetBytes) : m_Budget(budgetBytes) {}

    std::shared_ptr<const Rendition> Find(const std::string& key);
    // Keeps it unless it alone would take more than an eighth of the budget.
    void Put(const std::string& key, std::shared_ptr<const Rendition> rendition);

private:
    using Entry = std::pair<std::string, std::shared_ptr<const Rendition>>;
    std::mutex m_Mutex;
    std::size_t m_Budget;
    std::size_t m_Used = 0;
    std::list<Entry> m_Order;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_Index;
};

}  // namespace hall::server
