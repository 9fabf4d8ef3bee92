/*
 * Brings up a render context and a GL renderer, then hooks into the frame loop to poll window
 * events and draw the scene. The event system's screen size is the shared measure: set from the
 * window at construction, refreshed while polling and read again when drawing. Screenshot requests
 * queue up until the next draw, which answers them from the picture it has just rendered. Nothing
 * is polled or drawn through the loop until Attach has run.
 */
#include "app/VideoOutput.h"

#include <SDL.h>

#include "engine/base/FrameLoop.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/SdlInput.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneServices.h"
#include "engine/ui/EventSystem.h"

namespace hall::app {
namespace {

// Window events come after the keyboard's new frame (order 0) and before the pointer state is
// updated from what arrived (PointerInput::kUpdateOrder).
constexpr int kPollOrder = 10;

}  // namespace

std::unique_ptr<VideoOutput> VideoOutput::Create(engine::RenderMode mode, glm::ivec2 size, Wiring wiring,
                                                 std::string* error) {
    engine::RenderContextOptions options;
    options.title = "岚溪谱·澜思阁";
    options.size = size;
    auto context = engine::RenderContext::Create(mode, options, error);
    if (!context) {
        return nullptr;
    }
    // A mode can yield a context without GL; it is refused here because the renderer below needs
    // GL.
    if (!context->HasGl()) {
        if (error) {
            *error = "this video mode draws nothing";
        }
        return nullptr;
    }
    // The renderer creates GL objects, so the context has to be current first, just as when they
    // are released in the destructor.
    context->BeginFrame();
    auto renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        return nullptr;
    }
    return std::unique_ptr<VideoOutput>(new VideoOutput(std::move(context), std::move(renderer), wiring));
}

VideoOutput::VideoOutput(std::unique_ptr<engine::RenderContext> context,
                         std::unique_ptr<engine::GlRenderer> renderer, Wiring wiring)
    : m_context(std::move(context)), m_renderer(std::move(renderer)), m_wiring(wiring) {
    const glm::vec2 window(m_context->WindowSize());
    // The event system works in window units, the same units as the touches.
    m_wiring.ui.SetScreenSize(window);
    // In the other modes m_sdl stays null, and that null is how Attach and TypedText know there is
    // no window input.
    if (m_context->Mode() == engine::RenderMode::Window) {
        m_sdl = std::make_unique<engine::SdlInput>(m_wiring.pointer, m_wiring.keyboard, window);
        SDL_StartTextInput();
    }
}

VideoOutput::~VideoOutput() {
    // The hooks capture this object, so they must leave the loop before the members go. The loop
    // therefore has to outlive an attached VideoOutput.
    if (m_loop) {
        for (uint64_t hook : m_hooks) {
            m_loop->Remove(hook);
        }
    }
    // The renderer's GL objects go while their context is still current.
    m_context->BeginFrame();
    m_renderer.reset();
}

void VideoOutput::Attach(engine::FrameLoop& loop) {
    m_loop = &loop;
    if (m_sdl) {
        m_hooks.push_back(loop.Add(
            engine::FramePhase::Input, [this, &loop](const engine::FrameTime&) { PollEvents(loop); },
            kPollOrder));
    }
    m_hooks.push_back(loop.Add(engine::FramePhase::Draw, [this](const engine::FrameTime&) { Draw(); }));
}

void VideoOutput::SetTextureResolver(engine::SceneDrawCollector::TextureResolver resolver) {
    m_collector.SetTextureResolver(std::move(resolver));
}

void VideoOutput::RequestScreenshot(std::filesystem::path file, ScreenshotDone done) {
    m_screenshots.push_back({std::move(file), std::move(done)});
}

std::string VideoOutput::TypedText() const {
    return m_sdl ? m_sdl->Text() : std::string();
}

void VideoOutput::PollEvents(engine::FrameLoop& loop) {
    m_sdl->BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        m_sdl->Handle(event);
    }
    const glm::vec2 window(m_context->WindowSize());
    // A changed size goes to the event system and the SDL input together, so the two keep agreeing
    // on it.
    if (window != m_wiring.ui.ScreenSize()) {
        m_wiring.ui.SetScreenSize(window);
        m_sdl->SetWindowSize(window);
    }
    if (m_sdl->QuitRequested()) {
        loop.RequestQuit();
    }
}

void VideoOutput::Draw() {
    const glm::vec2 screen = m_wiring.ui.ScreenSize();
    m_collector.Collect({&m_wiring.scene}, screen, m_list);
    // UI items are in the event system's units: that size fills the drawable.
    m_renderer->canvasScaler.referenceSize = screen;
    if (const engine::SceneServices* services = m_wiring.scene.Services(); services && services->Quality) {
        m_renderer->quality = *services->Quality;
    }
    m_context->BeginFrame();
    m_renderer->Draw(m_list, m_context->DrawableSize());
    if (!m_screenshots.empty()) {
        // The queue is emptied before any callback runs: a callback may call RequestScreenshot
        // again, and that request then waits for the next frame instead of growing the list being
        // walked.
        auto pending = std::move(m_screenshots);
        m_screenshots.clear();
        // One read serves the whole queue. It has to come before Present, since a window's back
        // buffer has no defined content after a swap.
        std::optional<engine::Texture> picture = m_context->ReadPixels();
        for (auto& shot : pending) {
            std::optional<std::string> error = picture ? engine::WritePng(shot.file, *picture)
                                                       : std::optional<std::string>("no frame to read");
            if (shot.done) {
                shot.done(error);
            }
        }
    }
    m_context->Present();
}

}  // namespace hall::app
