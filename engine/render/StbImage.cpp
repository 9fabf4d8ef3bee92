// The picture decoder's implementation, in a file of its own so that the build can treat the
// library's code apart from ours (it copies zero bytes from a null buffer on an empty PNG chunk,
// which the undefined-behaviour checks would stop at).
#define STB_IMAGE_IMPLEMENTATION
#include "engine/render/StbImageConfig.h"
