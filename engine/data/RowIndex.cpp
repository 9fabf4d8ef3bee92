/*
 * Maintains a power-of-two slot array with linear probing. At least half the slots stay empty,
 * which guarantees that each probe loop meets an empty slot and ends.
 */
#include "engine/data/RowIndex.h"

#include <algorithm>
#include <bit>

namespace engine {

void RowIndex::Reserve(size_t count) {
    // At most half full keeps the probe runs short.
    const size_t capacity = std::bit_ceil(std::max<size_t>(8, count * 2));
    if (capacity > m_slots.size()) {
        Rebuild(capacity);
    }
}

void RowIndex::Clear() {
    m_slots.clear();
    m_mask = 0;
    m_shift = 64;
    m_count = 0;
}

bool RowIndex::Insert(int32_t id, size_t position) {
    // Growing comes first, so Home never runs on an empty array. With 8 slots, the fifth id gives
    // 10 > 8 and rebuilds to bit_ceil(20) = 32.
    if ((m_count + 1) * 2 > m_slots.size()) {
        Rebuild(std::bit_ceil(std::max<size_t>(8, (m_count + 1) * 4)));
    }
    for (size_t at = Home(id);; at = (at + 1) & m_mask) {
        Slot& slot = m_slots[at];
        if (slot.positionPlusOne == 0) {
            slot = {id, static_cast<uint32_t>(position + 1)};
            ++m_count;
            return true;
        }
        if (slot.id == id) {
            return false;
        }
    }
}

void RowIndex::Rebuild(size_t capacity) {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    // Keeps the top bits of the hash: 32 slots shift by 59, leaving 0 to 31.
    m_shift = 64 - std::countr_zero(capacity);
    m_count = 0;
    for (const Slot& slot : old) {
        if (slot.positionPlusOne != 0) {
            Insert(slot.id, slot.positionPlusOne - 1);
        }
    }
}

}  // namespace engine
