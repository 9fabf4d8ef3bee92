#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneDrawCollector.h"

namespace engine {
class EventSystem;
class FrameLoop;
class GlRenderer;
class Keyboard;
class PointerInput;
class Scene;
class SdlInput;
}  // namespace engine

namespace hall::app {

// Puts the frames of a run somewhere: an SDL window with its input, or an offscreen framebuffer.
// In the draw step it collects the scene into a draw list and renders it; screenshots are read
// back from that frame before it is presented.
class VideoOutput {
public:
    struct Wiring {
        engine::Scene& scene;
        engine::EventSystem& ui;
        engine::PointerInput& pointer;
        engine::Keyboard& keyboard;
    };
    using ScreenshotDone = std::function<void(const std::optional<std::string>& error)>;

    // Nothing, with the reason in `error`, when the mode cannot be had here (no display, no GL).
    static std::unique_ptr<VideoOutput> Create(engine::RenderMode mode, glm::ivec2 size, Wiring wiring,
                                               std::string* error);
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    // Input (window mode) early in the input step, drawing in the draw step.
    void Attach(engine::FrameLoop& loop);
    void SetTextureResolver(engine::SceneDrawCollector::TextureResolver resolver);

    // Writes a PNG of the next frame drawn; `done` hears how it went.
    void RequestScreenshot(std::filesystem::path file, ScreenshotDone done);
    // Text typed in the window this frame (UTF-8); empty offscreen.
    std::string TypedText() const;
    std::string Description() const { return m_context->Description(); }
    const engine::DrawList& LastFrame() const { return m_list; }

private:
    VideoOutput(std::unique_ptr<engine::RenderContext> context, std::unique_ptr<engine::GlRenderer> renderer,
                Wiring wiring);
    void PollEvents(engine::FrameLoop& loop);
    void Draw();

    std::unique_ptr<engine::RenderContext> m_context;
    std::unique_ptr<engine::GlRenderer> m_renderer;
    Wiring m_wiring;
    std::unique_ptr<engine::SdlInput> m_sdl;
    engine::SceneDrawCollector m_collector;
    engine::DrawList m_list;
    struct Screenshot {
        std::filesystem::path file;
        ScreenshotDone done;
    };
    std::vector<Screenshot> m_screenshots;
    engine::FrameLoop* m_loop = nullptr;
    std::vector<uint64_t> m_hooks;
};

}  // namespace hall::app
