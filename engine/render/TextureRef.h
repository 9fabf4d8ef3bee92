#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat {
    Rgba8,   // four bytes a pixel
    Alpha8,  // one coverage byte a pixel (glyph atlases); drawn as white with that alpha
};

// What the renderer needs to draw a CPU-side picture: the pixels and an owner whose lifetime the
// GPU copy follows. The GPU copy is made on first use, remade when `version` changes (a glyph atlas
// that grew) and dropped once the last shared_ptr to the owner is gone. The pixels must stay valid
// and unchanged from collecting the draw list until the frame is drawn. A reference to a Texture
// carries the texture instead of its pixels: the renderer asks it for them only when it uploads,
// and lets an encoded picture's pixels go again afterwards.
struct TextureRef {
    std::shared_ptr<const void> owner;
    const uint8_t* pixels = nullptr;
    const Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    uint64_t version = 0;
    bool mipmaps = true;  // Rgba8 only

    explicit operator bool() const { return owner && (pixels || texture) && width > 0 && height > 0; }

    // Any pixel buffer, rows from the top, tightly packed (4 or 1 bytes a pixel by format).
    static TextureRef FromPixels(std::shared_ptr<const void> owner, const uint8_t* pixels, int width,
                                 int height, TextureFormat format, uint64_t version = 0) {
        TextureRef ref;
        ref.owner = std::move(owner);
        ref.pixels = pixels;
        ref.width = width;
        ref.height = height;
        ref.format = format;
        ref.version = version;
        return ref;
    }

    // An empty reference for a missing or empty texture; the version is the texture's revision.
    static TextureRef FromTexture(std::shared_ptr<const Texture> texture) {
        if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
            return {};
        }
        TextureRef ref;
        ref.texture = texture.get();
        ref.width = texture->Width();
        ref.height = texture->Height();
        ref.version = texture->Revision();
        ref.mipmaps = texture->Mipmapped();
        ref.owner = std::move(texture);
        return ref;
    }
};

}  // namespace engine
