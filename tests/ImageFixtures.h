#pragma once

// Pictures made in memory for the decoding tests. The encoder is compiled static into each test
// program that includes this header; the engine itself only decodes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace test {

inline void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// width x height pixels, RGBA, row by row from the top.
inline std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

inline std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(&AppendBytes, &out, width, height, 3, rgb.data(), 95);
    return out;
}

// A 3 x 2 picture whose every pixel differs, so a swapped row or channel shows.
inline std::vector<uint8_t> SamplePixels() {
    return {255, 0,  0,  255, /**/ 0,  255, 0,  255, /**/ 0,  0,   255, 255,
            10,  20, 30, 40,  /**/ 50, 60,  70, 80,  /**/ 90, 100, 110, 0};
}

}  // namespace test
