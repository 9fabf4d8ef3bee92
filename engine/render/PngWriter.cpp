/*
 * Encodes a picture to PNG in memory through stb_image_write and, for a file, hands the finished
 * bytes to an atomic write.
 */
#include "engine/render/PngWriter.h"

#include "engine/base/AtomicFile.h"

// The one translation unit with the PNG writer; static so no other copy can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {
namespace {

// Called by stb with encoded bytes; context is the string that EncodePng passes in, so what
// arrives is joined in order.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::optional<std::string> EncodePng(const Texture& picture) {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        return std::nullopt;
    }
    std::string bytes;
    // Four channels of a byte each, rows without padding: a picture 100 wide has a stride of 400.
    if (!stbi_write_png_to_func(Append, &bytes, picture.Width(), picture.Height(), 4, picture.Pixels().data(),
                                picture.Width() * 4)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> WritePng(const std::filesystem::path& path, const Texture& picture) {
    auto bytes = EncodePng(picture);
    if (!bytes) {
        return "no picture to write to " + path.string();
    }
    return WriteFileAtomically(path, *bytes);
}

}  // namespace engine
