/*
 * Opens an SDL window with its own GL context and sends frames to framebuffer 0. Create brings up
 * video, window and context in that order, and m_videoStarted, m_window and m_context record how
 * far it got, so the destructor undoes just those steps in reverse. A frame starts with
 * BeginFrame, which selects the context and target, and ends with Present.
 */
#include "engine/render/WindowContext.h"

#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<WindowContext> WindowContext::Create(const RenderContextOptions& options,
                                                     std::string* error) {
    std::unique_ptr<WindowContext> context(new WindowContext());
    // The SDL error text is taken here, before the half-built context is destroyed on return and
    // its teardown makes further SDL calls.
    auto fail = [error](const std::string& what) {
        if (error) {
            *error = what + ": " + SDL_GetError();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("no video");
    }
    context->m_videoStarted = true;
    // These must be set before the window is created, since SDL chooses the window's pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    context->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!context->m_window) {
        return fail("no window");
    }
    context->m_context = SDL_GL_CreateContext(context->m_window);
    if (!context->m_context) {
        return fail("no OpenGL ES 3.0 context");
    }
    // Vertical sync where offered; without it frames are simply not paced by the display.
    SDL_GL_SetSwapInterval(1);
    // Needs a current context, which SDL_GL_CreateContext has just made this one.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    context->m_description = std::string("SDL window, ") + SDL_GetCurrentVideoDriver() + " (" +
                             (renderer ? renderer : "unknown renderer") + ")";
    return context;
}

WindowContext::~WindowContext() {
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 WindowContext::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    return size;
}

glm::ivec2 WindowContext::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

void WindowContext::BeginFrame() {
    SDL_GL_MakeCurrent(m_window, m_context);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is in pixels, not window units: an 800 x 600 window may have a 1600 x 1200
    // drawable. Asking again for each frame picks up a resize.
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
}

void WindowContext::Present() {
    SDL_GL_SwapWindow(m_window);
}

std::optional<Texture> WindowContext::ReadPixels() const {
    // Drawing may have left another context or framebuffer bound, so both are selected again
    // before reading.
    SDL_GL_MakeCurrent(m_window, m_context);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadBoundFramebuffer(DrawableSize());
}

}  // namespace engine
