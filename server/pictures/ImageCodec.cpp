/*
 * Turns PNG and JPEG bytes into RgbImage pixels and back through private copies of the stb
 * libraries. Incoming bytes pass JpegHuffmanTablesFit before stb reads them, then a header read,
 * and only then a full decode under DecoderBlockCap, which sets a thread-local limit that the
 * allocation hooks consult. SniffPicture leaves its final word to DecodePicture, while CutPicture
 * decodes for itself because it needs the alpha channel.
 */
#include "server/pictures/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "server/pictures/JpegTables.h"

namespace {

// While a decode runs on this thread, no block of the decoder beyond what the picture its header
// states can need: a chunk that claims gigabytes, or a deflate stream that inflates far past the
// picture, fails as a damaged upload instead of taking the memory.
thread_local std::size_t t_DecoderBlockCap = SIZE_MAX;

// Null is what stb takes for memory running out, so a refused size ends the decode through its
// ordinary failure path.
void* CappedMalloc(std::size_t size) {
    return size <= t_DecoderBlockCap ? std::malloc(size) : nullptr;
}

// A refusal leaves the old block untouched, as a failed realloc does, so it still has to be freed.
void* CappedRealloc(void* block, std::size_t size) {
    return size <= t_DecoderBlockCap ? std::realloc(block, size) : nullptr;
}

}  // namespace

// Private copies (static linkage), so this library links beside others that carry stb too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_STATIC
// These must be defined before stb_image.h is included below, and all three together. The write
// and resize libraries have allocation macros of their own, so the cap does not reach them.
#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(block, size) CappedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#pragma GCC diagnostic pop

namespace hall::server {

namespace {

// Bounds the decoder's blocks by the header's size: twice what 16-bit rows, a doubling buffer or
// the gathered compressed data can take, and a little more. False when there is no header.
class DecoderBlockCap {
public:
    // For a 1000 x 1000 picture, raw is 8,001,000 bytes. If the file itself is smaller than that,
    // the cap becomes 2 * 8,001,000 + 1,048,576 = 17,050,576 bytes.
    explicit DecoderBlockCap(std::string_view bytes) : m_Previous(t_DecoderBlockCap) {
        int width = 0;
        int height = 0;
        int channels = 0;
        // The order matters: stb takes the length as an int, so the size is tested before the
        // cast, and the table check comes before stb parses anything.
        m_Known = bytes.size() <= static_cast<std::size_t>(INT32_MAX) &&
                  JpegHuffmanTablesFit({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}) &&
                  stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &width, &height, &channels) &&
                  width > 0 && height > 0;
        if (m_Known) {
            const std::size_t raw = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 8 +
                                    static_cast<std::size_t>(height);
            t_DecoderBlockCap = 2 * std::max(raw, bytes.size()) + (std::size_t{1} << 20);
        }
    }
    // Puts back the value found at construction, so a cap set inside another one's lifetime gives
    // way to the outer one. A copy would restore it a second time, hence no copying.
    ~DecoderBlockCap() { t_DecoderBlockCap = m_Previous; }
    DecoderBlockCap(const DecoderBlockCap&) = delete;
    DecoderBlockCap& operator=(const DecoderBlockCap&) = delete;
    explicit operator bool() const { return m_Known; }

private:
    std::size_t m_Previous;
    bool m_Known = false;
};

// stb hands over the encoded file in pieces, so each call adds to the string passed as context.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::optional<PictureInfo> SniffPicture(std::string_view bytes, int maxSide, std::int64_t maxPixels) {
    static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    static constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    PictureInfo info;
    // substr stops at the end of short input, so fewer bytes than the signature simply compare
    // unequal.
    if (bytes.substr(0, kPng.size()) == kPng) {
        info.mime = "image/png";
    } else if (bytes.substr(0, kJpeg.size()) == kJpeg) {
        info.mime = "image/jpeg";
    } else {
        return std::nullopt;
    }
    int channels = 0;
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    if (!JpegHuffmanTablesFit(raw) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &info.width, &info.height, &channels)) {
        return std::nullopt;
    }
    // The sides are checked here, before the costly decode; the area limit is applied inside
    // DecodePicture.
    if (info.width <= 0 || info.height <= 0 || info.width > maxSide || info.height > maxSide) {
        return std::nullopt;
    }
    // A header alone proves little: the picture must decode as a whole.
    if (!DecodePicture(bytes, maxPixels)) {
        return std::nullopt;
    }
    return info;
}

std::optional<RgbImage> DecodePicture(std::string_view bytes, std::int64_t maxPixels) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The area is computed in 64 bits: 50,000 x 50,000 is 2,500,000,000, which would not fit an
    // int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !JpegHuffmanTablesFit({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &width, &height, &channels) ||
        width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > maxPixels) {
        return std::nullopt;
    }
    // Has to be in place before the load and live until after it, or the hooks would run with the
    // thread's previous limit.
    const DecoderBlockCap cap(bytes);
    // The final 3 asks for RGB whatever the file holds, so the block has exactly the size of
    // image.pixels copied below; channels still reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 3);
    if (!data) {
        return std::nullopt;
    }
    RgbImage image(width, height);
    std::copy(data, data + image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

std::optional<RgbImage> CutPicture(std::string_view bytes, int x, int y, int w, int h,
                                   std::array<std::uint8_t, 3> background) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const DecoderBlockCap cap(bytes);
    if (!cap) {
        return std::nullopt;
    }
    // Four channels are asked for so that every pixel has an alpha; stb fills in 255 where the
    // file has none.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        return std::nullopt;
    }
    std::optional<RgbImage> part;
    // A part may touch the far edge: in a picture 100 wide, x = 60 takes w = 40 but not 41. A
    // misfit leaves part empty and still reaches the free below.
    if (x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height) {
        part.emplace(w, h);
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const stbi_uc* p = data + (static_cast<std::size_t>(y + row) * width + x + column) * 4;
                std::uint8_t* out = &part->pixels[(static_cast<std::size_t>(row) * w + column) * 3];
                for (int k = 0; k < 3; ++k) {
                    // Weights the two colours by alpha: 200 at alpha 128 over 50 gives (25600 +
                    // 6350) / 255 = 125, rounded down. Alpha 255 keeps the pixel and 0 gives the
                    // pure background.
                    out[k] = static_cast<std::uint8_t>((p[k] * p[3] + background[k] * (255 - p[3])) / 255);
                }
            }
        }
    }
    stbi_image_free(data);
    return part;
}

std::string EncodePng(const RgbImage& image) {
    std::string out;
    stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 3, image.pixels.data(),
                           image.width * 3);
    return out;
}

std::string EncodeJpeg(const RgbImage& image, int quality) {
    std::string out;
    stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 3, image.pixels.data(), quality);
    return out;
}

// The tighter limit sets the scale: 4000 x 3000 into height 1080 and width 1920 gives min(1, 0.36,
// 0.48) = 0.36, so 1440 x 1080.
RgbImage FitInside(const RgbImage& image, int maxHeight, int maxWidth) {
    double scale = std::min(
        {1.0, static_cast<double>(maxHeight) / image.height, static_cast<double>(maxWidth) / image.width});
    if (scale >= 1.0) {
        return image;
    }
    // A very thin picture could round to zero: 3000 x 1 at scale 0.1 would have height 0 without
    // the lower bound of 1.
    int width = std::max(1, static_cast<int>(std::lround(image.width * scale)));
    int height = std::max(1, static_cast<int>(std::lround(image.height * scale)));
    RgbImage out(width, height);
    // The zero strides tell stb that rows are packed without padding, as RgbImage keeps them.
    stbir_resize_uint8(image.pixels.data(), image.width, image.height, 0, out.pixels.data(), width, height, 0,
                       3);
    return out;
}

}  // namespace hall::server
