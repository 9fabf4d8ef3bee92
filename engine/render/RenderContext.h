#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderMode {
    Window,     // an SDL window with an OpenGL ES 3.0 context
    Offscreen,  // no display: an EGL context drawing into a framebuffer object
    None,       // nothing is drawn
};

struct RenderContextOptions {
    std::string title = "hall";
    glm::ivec2 size{1280, 720};  // window size in window units, or the offscreen framebuffer in pixels
    // Offscreen: skip the surfaceless platform and use a pbuffer on the default display.
    bool pbufferOnly = false;
};

// Where frames go. Each frame: BeginFrame (makes the context current and binds its framebuffer),
// draw, optionally ReadPixels, then Present. Touch coordinates are in window units; the drawable
// is in pixels and is larger on a high-density screen.
class RenderContext {
public:
    // Nothing, with the reason in `error`, when the mode cannot be had here.
    static std::unique_ptr<RenderContext> Create(RenderMode mode, const RenderContextOptions& options = {},
                                                 std::string* error = nullptr);
    virtual ~RenderContext() = default;

    virtual RenderMode Mode() const = 0;
    // Whether GL calls can be made (every mode but None).
    bool HasGl() const { return Mode() != RenderMode::None; }
    // How the context was made, e.g. "EGL surfaceless platform (llvmpipe ...)".
    virtual std::string Description() const = 0;
    virtual glm::ivec2 WindowSize() const = 0;
    virtual glm::ivec2 DrawableSize() const = 0;
    // Offscreen: a new framebuffer size. A window follows its user instead.
    virtual void Resize(glm::ivec2 size) = 0;

    virtual void BeginFrame() = 0;
    virtual void Present() = 0;
    // The frame drawn so far, rows from the top; call it before Present. Nothing in mode None.
    virtual std::optional<Texture> ReadPixels() const = 0;
};

// Reads the bound framebuffer's colour (width x height from its origin) and turns it right side up.
Texture ReadBoundFramebuffer(glm::ivec2 size);

}  // namespace engine
