// Frame times of the GLES renderer offscreen at 1280 x 720: about 300 lit boxes and 200 UI quads,
// against the 16.7 ms a frame has at 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenDrawing.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"

namespace {

// Draws one fixed scene over and over into an offscreen context and times each frame from
// BeginFrame until glFinish returns. The draw list and the pixels behind its atlas are built once,
// ahead of the timing, so the loop measures drawing and not scene building. One frame is drawn
// before the loop and stays out of the median and the worst. The results leave as benchmark
// counters and as one printed line.
engine::DrawList HallLikeFrame(const std::shared_ptr<const std::vector<uint8_t>>& glyphs) {
    engine::DrawList list;
    list.camera.position = {0, 6, -14};
    list.camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    list.camera.clearColor = {0.08f, 0.05f, 0.04f, 1};
    list.ambient = glm::vec3(0.25f);
    list.lights.push_back(
        {engine::DrawLight::Kind::Directional, {}, {0.3f, -1, 0.5f}, {1, 0.95f, 0.9f}, 0.8f, 0});
    for (int i = 0; i < 4; ++i) {
        list.lights.push_back(
            {engine::DrawLight::Kind::Point, {-6.0f + 4 * i, 2, 4}, {}, {1, 0.6f, 0.3f}, 1, 8});
    }
    // Fifteen rows of twenty boxes, with the height cycling through 0, 0.5 and 1. Box 47 is column
    // 7 of row 2, so it stands at x -2.5, y 1, z 2.4.
    for (int i = 0; i < 300; ++i) {
        engine::MeshItem box;
        const glm::vec3 at(static_cast<float>(i % 20) - 9.5f, 0.5f * static_cast<float>(i % 3),
                           static_cast<float>(i / 20) * 1.2f);
        box.model = glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(0.8f));
        box.color = {0.6f + 0.02f * static_cast<float>(i % 20), 0.3f, 0.2f, 1};
        // One box in ten, columns 0 and 10 of each row, so the 30 transparent boxes are
        // interleaved with opaque ones in the list.
        box.transparent = i % 10 == 0;
        if (box.transparent) {
            box.color.a = 0.6f;
        }
        list.meshes.push_back(box);
    }
    // The raw pointer points into the vector passed beside it, so the vector must not be resized
    // from here on. Alpha8 takes one byte a texel, so it must hold 256 * 256 bytes.
    const auto atlas =
        engine::TextureRef::FromPixels(glyphs, glyphs->data(), 256, 256, engine::TextureFormat::Alpha8, 1);
    for (int i = 0; i < 200; ++i) {
        engine::UiItem item;
        item.rect = {static_cast<float>(i % 20) * 90.0f, static_cast<float>(i / 20) * 100.0f, 80, 80};
        item.color = {1, 1, 1, i % 2 ? 1.0f : 0.7f};
        if (i % 4 == 0) {
            item.texture = atlas;
            item.uv = {0, 0, 0.125f, 0.125f};
        }
        // Quads 100 to 139 fill rows 5 and 6, y 500 to 680, while this clip begins at y 1000, so
        // the two ranges do not meet.
        if (i >= 100 && i < 140) {
            item.clip = engine::DrawRect{0, 1000, 1920, 300};
        }
        list.ui.push_back(item);
    }
    return list;
}

void BM_RenderFrame(benchmark::State& state) {
    const bench::OffscreenDrawing drawing = bench::OffscreenDrawing::Open(state, {1280, 720});
    if (!drawing) {
        return;
    }
    engine::RenderContext& context = *drawing.context;
    auto glyphs = std::make_shared<std::vector<uint8_t>>(256 * 256);
    // The cast keeps the low 8 bits: i = 7 gives 259, stored as 3.
    for (size_t i = 0; i < glyphs->size(); ++i) {
        (*glyphs)[i] = static_cast<uint8_t>(i * 37);
    }
    const engine::DrawList list = HallLikeFrame(glyphs);
    auto frameTime = [&] {
        const auto start = std::chrono::steady_clock::now();
        context.BeginFrame();
        drawing.renderer->Draw(list, context.DrawableSize());
        context.Present();
        // Count the rasterising too, not only the command submission.
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    // The first frame compiles shaders in the driver and uploads textures: reported on its own.
    const double first = frameTime();
    std::vector<double> frames;
    for (auto _ : state) {
        frames.push_back(frameTime());
    }
    const double median = bench::Median(frames);
    // Needs at least one frame, since the iterator is dereferenced; the fixed count of 120
    // iterations provides it.
    const double worst = *std::max_element(frames.begin(), frames.end());
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    state.counters["first_ms"] = first;
    state.counters["budget_ms"] = 16.7;
    std::printf(
        "%s: median %.2f ms, worst %.2f ms per frame (budget 16.7 ms), %zu frames; first frame %.2f ms\n",
        context.Description().c_str(), median, worst, frames.size(), first);
}
BENCHMARK(BM_RenderFrame)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
