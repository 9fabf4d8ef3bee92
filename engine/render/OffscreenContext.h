#pragma once

#include <memory>
#include <string>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/render/RenderContext.h"

namespace engine {

// A GLES 3 context without any display, drawing into a framebuffer object. It prefers Mesa's
// surfaceless platform and falls back to a small pbuffer on the default display; with Mesa's
// software rasteriser it needs neither an X server nor a GPU.
class OffscreenContext final : public RenderContext {
public:
    static std::unique_ptr<OffscreenContext> Create(const RenderContextOptions& options, std::string* error);
    ~OffscreenContext() override;

    RenderMode Mode() const override { return RenderMode::Offscreen; }
    std::string Description() const override { return m_description; }
    glm::ivec2 WindowSize() const override { return m_size; }
    glm::ivec2 DrawableSize() const override { return m_size; }
    void Resize(glm::ivec2 size) override;
    void BeginFrame() override;
    void Present() override;
    std::optional<Texture> ReadPixels() const override;

private:
    OffscreenContext() = default;
    bool MakeCurrent() const;
    bool BuildFramebuffer(std::string* error);

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    GLuint m_framebuffer = 0;
    GLuint m_color = 0;
    GLuint m_depth = 0;
    GLsync m_lastFrame = nullptr;  // done when the frame presented last is drawn
    glm::ivec2 m_size{0};
    std::string m_description;
};

}  // namespace engine
