/*
 * Keeps a per-thread limit on single decoder blocks; each cap restores the one before it, so
 * nested caps must end in reverse order.
 */
#include "engine/render/DecoderAllocation.h"

#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

thread_local size_t t_cap = SIZE_MAX;

}  // namespace

DecoderAllocationCap::DecoderAllocationCap(size_t bytes) : m_previous(t_cap) {
    t_cap = bytes;
}

DecoderAllocationCap::~DecoderAllocationCap() {
    t_cap = m_previous;
}

void* DecoderAllocate(size_t size) {
    return size <= t_cap ? std::malloc(size) : nullptr;
}

void* DecoderReallocate(void* block, size_t size) {
    // A refusal leaves the old block allocated, and the caller still has to free it.
    return size <= t_cap ? std::realloc(block, size) : nullptr;
}

}  // namespace engine
