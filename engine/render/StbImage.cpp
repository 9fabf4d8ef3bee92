// The picture decoder's implementation, in a file of its own so that the build can treat the
// library's code apart from ours (it copies zero bytes from a null buffer on an empty PNG chunk,
// which the undefined-behaviour checks would stop at), and with its allocations bounded.
#include <cstdlib>

#include "engine/render/DecoderAllocation.h"

#define STBI_MALLOC(size) engine::DecoderAllocate(size)
#define STBI_REALLOC(block, size) engine::DecoderReallocate(block, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#include "engine/render/StbImageConfig.h"
