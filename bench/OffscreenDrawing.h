#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"

namespace bench {

// What a benchmark that draws starts from: an offscreen GLES context of the given size, current,
// and a renderer on it. On a machine that offers none the benchmark is skipped with the reason,
// and the result is false.
struct OffscreenDrawing {
    std::unique_ptr<engine::RenderContext> context;
    std::unique_ptr<engine::GlRenderer> renderer;

    static OffscreenDrawing Open(benchmark::State& state, glm::ivec2 size) {
        OffscreenDrawing drawing;
        std::string error;
        engine::RenderContextOptions options;
        options.size = size;
        drawing.context = engine::RenderContext::Create(engine::RenderMode::Offscreen, options, &error);
        if (!drawing.context) {
            state.SkipWithError(("no offscreen context: " + error).c_str());
            return drawing;
        }
        drawing.context->BeginFrame();
        drawing.renderer = engine::GlRenderer::Create(&error);
        if (!drawing.renderer) {
            state.SkipWithError(error.c_str());
        }
        return drawing;
    }
    explicit operator bool() const { return renderer != nullptr; }
};

// The middle of a set of timings (0 for none).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace bench
