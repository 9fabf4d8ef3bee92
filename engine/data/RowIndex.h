#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Row ids to row positions (below 2^32 - 1): an open-addressed table in one block, so indexing a table costs
// no allocation per row (a node-based map spent as long allocating as the parse spent reading).
class RowIndex {
public:
    // Room for count ids without growing.
    void Reserve(size_t count);
    void Clear();
    // False, and nothing changes, when the id is there already.
    bool Insert(int32_t id, size_t position);
    std::optional<size_t> Find(int32_t id) const {
        if (m_slots.empty()) {
            return std::nullopt;
        }
        for (size_t at = Home(id);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (slot.positionPlusOne == 0) {
                return std::nullopt;
            }
            if (slot.id == id) {
                return slot.positionPlusOne - 1;
            }
        }
    }
    size_t Count() const { return m_count; }

private:
    struct Slot {
        int32_t id = 0;
        uint32_t positionPlusOne = 0;  // 0: empty; a table holds fewer than 2^32 rows
    };
    size_t Home(int32_t id) const {
        // Fibonacci hashing spreads consecutive ids over the whole table.
        return static_cast<size_t>(
            (static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void Rebuild(size_t capacity);

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    size_t m_count = 0;
};

}  // namespace engine
