#pragma once

// Only the formats the backend and the picture host serve: less decoder code facing outside bytes.
// The decoder itself is compiled once, in StbImage.cpp.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
