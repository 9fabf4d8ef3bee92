#pragma once

#include <cstddef>

namespace engine {

// While one lives, the picture decoder may take no single block above `bytes` on this thread. A
// file's claims (a chunk's length, a deflate stream that inflates far past the picture) could
// otherwise make a tiny download ask for gigabytes; bounded by what the picture it says it is can
// need, the decoder fails as for a damaged file.
class DecoderAllocationCap {
public:
    explicit DecoderAllocationCap(size_t bytes);
    ~DecoderAllocationCap();
    DecoderAllocationCap(const DecoderAllocationCap&) = delete;
    DecoderAllocationCap& operator=(const DecoderAllocationCap&) = delete;

private:
    size_t m_previous;
};

// The decoder's allocation functions: malloc and realloc within the cap, null above it.
void* DecoderAllocate(size_t size);
void* DecoderReallocate(void* block, size_t size);

}  // namespace engine
