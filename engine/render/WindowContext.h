#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/RenderContext.h"

namespace engine {

// A resizable, high-density-aware SDL window with an OpenGL ES 3.0 context; frames go to the
// window's own framebuffer and Present swaps it in.
class WindowContext final : public RenderContext {
public:
    static std::unique_ptr<WindowContext> Create(const RenderContextOptions& options, std::string* error);
    ~WindowContext() override;

    RenderMode Mode() const override { return RenderMode::Window; }
    std::string Description() const override { return m_description; }
    glm::ivec2 WindowSize() const override;
    glm::ivec2 DrawableSize() const override;
    void Resize(glm::ivec2) override {}
    void BeginFrame() override;
    void Present() override;
    std::optional<Texture> ReadPixels() const override;

    SDL_Window* Window() const { return m_window; }

private:
    WindowContext() = default;

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::string m_description;
};

}  // namespace engine
