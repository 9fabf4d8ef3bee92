// The video player at 720p: how fast one core decodes a clip into RGBA frames, and what a shown
// frame costs the main thread (taking it from the worker, swapping it into the texture, uploading
// it offscreen), against a 1 ms target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <epoxy/gl.h>

#include "OffscreenDrawing.h"
#include "engine/net/HttpClient.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "server/clips/MovingPictureRender.h"
#include "server/pictures/PictureArt.h"
#include "support/ClipServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The reference backend's moving picture of a 1280 x 720 portrait: 100 frames of 720p.
const std::vector<uint8_t>& Clip720p() {
    static const std::vector<uint8_t> clip = [] {
        std::string error;
        const auto photo = hall::server::DrawPortrait(1280, 720, 7, false);
        const auto start = Clock::now();
        auto made = hall::server::RenderMovingPicture(photo, error);
        if (!made) {
            std::fprintf(stderr, "cannot make the clip: %s\n", error.c_str());
            return std::vector<uint8_t>{};
        }
        // What a moving-picture order costs the reference backend's request.
        std::printf("render of the 720p moving picture: %.0f ms, %zu bytes\n", Ms(Clock::now() - start),
                    made->bytes.size());
        return std::vector<uint8_t>(made->bytes.begin(), made->bytes.end());
    }();
    return clip;
}

void BM_Decode720pOneCore(benchmark::State& state) {
    std::string error;
    auto decoder = engine::VideoDecoder::Open(Clip720p(), 0, 0, error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::VideoFrame frame;
    int64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        if (decoder->Next(frame, error) != engine::VideoDecoder::Result::Frame) {
            decoder->Rewind(error);
            continue;
        }
        ++frames;
    }
    const double seconds = Ms(Clock::now() - start) / 1000;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    std::printf("decode %dx%d to RGBA on one core: %.0f frames/s (%lld frames)\n", decoder->Width(),
                decoder->Height(), static_cast<double>(frames) / seconds, static_cast<long long>(frames));
}
// A camera's photo: scaled down once before the hundred frames are cut from it.
void BM_RenderFromA12MegapixelPhoto(benchmark::State& state) {
    const auto photo = hall::server::DrawPortrait(4000, 3000, 3, true);
    std::vector<double> times;
    for (auto _ : state) {
        std::string error;
        const auto start = Clock::now();
        auto clip = hall::server::RenderMovingPicture(photo, error);
        times.push_back(Ms(Clock::now() - start));
        if (!clip) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["render_ms"] = bench::Median(times);
    std::printf("render of a moving picture from a 4000x3000 photo: %.0f ms\n", bench::Median(times));
}
BENCHMARK(BM_RenderFromA12MegapixelPhoto)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Decode720pOneCore)->Iterations(400)->Unit(benchmark::kMillisecond);

// Every other frame advances the clock by a frame of the clip and so shows a new frame; the frames
// between show the same texture again. The median of the differences of such pairs is what a shown
// frame adds: taking it from the worker, swapping it in and uploading it.
void BM_MainThreadPerShownFrame720p(benchmark::State& state) {
    const bench::OffscreenDrawing drawing = bench::OffscreenDrawing::Open(state, {1280, 720});
    if (!drawing) {
        return;
    }
    engine::RenderContext* context = drawing.context.get();
    engine::GlRenderer* renderer = drawing.renderer.get();
    renderer->canvasScaler.referenceSize = {1280, 720};
    // The clip served on loopback, so the player fetches it as it would in the app.
    engine::testing::ClipServer server;
    server.Put("clip.mp4", std::string(Clip720p().begin(), Clip720p().end()));
    engine::HttpClient http;
    engine::SceneServices services;
    services.Http = &http;
    engine::Scene scene("video", &services);
    auto& node = scene.CreateRoot("video");
    node.AddComponent<engine::RawImage>();
    auto& player = node.AddComponent<engine::VideoPlayer>();
    player.SetLoop(true);
    player.Open(server.Url("clip.mp4"));
    engine::FrameTime time;
    for (int i = 0; i < 5000 && player.State() == engine::VideoState::Loading; ++i) {
        http.Poll();
        scene.Update(time);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (player.State() != engine::VideoState::Playing) {
        state.SkipWithError(("the clip does not play: " + player.LastError()).c_str());
        return;
    }
    std::vector<double> shown;
    std::vector<double> same;
    std::vector<double> updates;
    std::vector<double> added;
    double lastShown = -1;
    bool advance = false;
    for (auto _ : state) {
        advance = !advance;
        time.deltaTime = time.unscaledDeltaTime = advance ? 0.04f : 0.0f;
        // Let the worker have the next frame ready, as it has at 25 frames a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const int before = player.FramesPresented();
        const auto start = Clock::now();
        scene.Update(time);
        const auto updated = Clock::now();
        engine::DrawList list;
        engine::UiItem item;
        // Small on screen: rasterising a picture is the same cost whether it moves or not.
        item.rect = {0, 0, 64, 36};
        item.texture = engine::TextureRef::FromTexture(player.FrameTexture());
        list.ui.push_back(item);
        context->BeginFrame();
        renderer->Draw(list, context->DrawableSize());
        glFinish();
        const double total = Ms(Clock::now() - start);
        context->Present();
        if (player.FramesPresented() > before) {
            shown.push_back(total);
            updates.push_back(Ms(updated - start));
            lastShown = total;
        } else if (!advance) {
            same.push_back(total);
            // Paired with the frame just before it, so a change in the machine's load cancels out.
            if (lastShown >= 0) {
                added.push_back(lastShown - total);
                lastShown = -1;
            }
        }
    }
    state.counters["added_ms"] = bench::Median(added);
    state.counters["shown_ms"] = bench::Median(shown);
    state.counters["same_ms"] = bench::Median(same);
    std::printf(
        "%s: a shown 720p frame adds %.3f ms to the main thread (median; target under 1 ms): %.3f ms with a "
        "new frame, %.3f ms without; taking the frame %.3f ms; %zu frames shown\n",
        context->Description().c_str(), bench::Median(added), bench::Median(shown), bench::Median(same),
        bench::Median(updates), shown.size());
}
BENCHMARK(BM_MainThreadPerShownFrame720p)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
