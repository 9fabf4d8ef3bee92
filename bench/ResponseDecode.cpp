// What the main thread spends on a finished download: reading a JSON answer as UTF-8 text and
// decoding a picture into a texture.
#include <benchmark/benchmark.h>

#include "engine/base/Utf8.h"
#include "engine/render/ImageDecode.h"
#include "tests/ImageFixtures.h"

namespace {

// Times the decoding of PNG and JPEG pictures and of about a megabyte of JSON-like UTF-8 text. The
// inputs are generated and encoded before the timed loops, so only the decoder calls are measured.
// Throughput is counted in four bytes a pixel for pictures and in input bytes for text.
std::vector<uint8_t> Gradient(int width, int height, int channels) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The mask wraps the ramp at 256: x = 100, y = 10, c = 2 gives 330, stored as 74.
                pixels.push_back(static_cast<uint8_t>((x * (c + 1) + y * 3) & 0xff));
            }
        }
    }
    return pixels;
}

std::vector<uint8_t> MakePng(int side) {
    return test::EncodePng(side, side, Gradient(side, side, 4));
}

std::vector<uint8_t> MakeJpeg(int side) {
    return test::EncodeJpeg(side, side, Gradient(side, side, 3));
}

void DecodePicture(benchmark::State& state, std::vector<uint8_t> (*make)(int side)) {
    const int side = static_cast<int>(state.range(0));
    const auto bytes = make(side);
    for (auto _ : state) {
        auto result = engine::DecodeImage(bytes);
        benchmark::DoNotOptimize(result);
    }
    // Both formats count four bytes a pixel, although the JPEG is made from three channels, so
    // their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK_CAPTURE(DecodePicture, png, &MakePng)->Arg(256)->Arg(1024);
BENCHMARK_CAPTURE(DecodePicture, jpeg, &MakeJpeg)->Arg(256)->Arg(1024);

void DecodeUtf8Text(benchmark::State& state) {
    std::string text;
    // Whole records are appended, so the text ends slightly past 1 MiB and no multi-byte character
    // is cut.
    while (text.size() < 1 << 20) {
        text += R"({"tabletName":"先考张公讳三之灵位","id":12345,"photos":["a.png"]},)";
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    for (auto _ : state) {
        auto decoded = engine::DecodeUtf8Lossy(bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(DecodeUtf8Text);

}  // namespace
