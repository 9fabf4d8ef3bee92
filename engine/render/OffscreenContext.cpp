/*
 * Sets up an EGL context that needs no window and gives it a framebuffer object to draw into.
 * Create picks one of two process-wide displays, makes a context on it, makes that current and
 * builds the framebuffer; a frame then runs from BeginFrame through drawing to Present. The
 * methods that touch GL go through MakeCurrent first, so several contexts can take turns on a
 * thread. The displays are shared and outlive each context, which frees only its own surface,
 * context and GL objects.
 */
#include "engine/render/OffscreenContext.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Finds a whole name in a space-separated list. A plain substring search would also accept a
// longer name that merely contains this one, so both neighbours of a hit must be a space or an end
// of the list. A null list, as EGL returns when the query is not supported, counts as empty.
bool HasExtension(const char* list, const char* name) {
    if (!list) {
        return false;
    }
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == '\0' || p[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

// An initialised EGL display, made once per process. It is never terminated: eglTerminate would
// pull it from under every other context of the process, and the process end frees it anyway.
struct EglDisplay {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string path;
    std::string error;
};

// On failure the display is EGL_NO_DISPLAY and the error is set; callers test the display, and
// Create joins the errors into its message.
EglDisplay Initialise(EGLDisplay display, std::string path) {
    if (display == EGL_NO_DISPLAY) {
        return {EGL_NO_DISPLAY, {}, path + ": no display"};
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        return {EGL_NO_DISPLAY,
                {},
                path + ": eglInitialize failed (" + Hex(static_cast<unsigned>(eglGetError())) + ")"};
    }
    return {display, std::move(path), {}};
}

const EglDisplay& SurfacelessDisplay() {
    // The static runs this once, even with several threads, and a failure is remembered like a
    // success: later calls do not try again.
    static const EglDisplay display = [] {
        // Asked without a display, EGL lists its client extensions. They must be checked first,
        // because the platform call below exists only with them.
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(client, "EGL_EXT_platform_base") ||
            !HasExtension(client, "EGL_MESA_platform_surfaceless")) {
            return EglDisplay{EGL_NO_DISPLAY, {}, "EGL surfaceless platform: not offered"};
        }
        EglDisplay d =
            Initialise(eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr),
                       "EGL surfaceless platform");
        // This path makes no surface, so MakeCurrent passes EGL_NO_SURFACE, which a display
        // accepts only with this extension.
        if (d.display != EGL_NO_DISPLAY &&
            !HasExtension(eglQueryString(d.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
            return EglDisplay{EGL_NO_DISPLAY, {}, "EGL surfaceless platform: no surfaceless contexts"};
        }
        return d;
    }();
    return display;
}

const EglDisplay& DefaultDisplay() {
    static const EglDisplay display =
        Initialise(eglGetDisplay(EGL_DEFAULT_DISPLAY), "EGL default display, pbuffer");
    return display;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(const RenderContextOptions& options,
                                                           std::string* error) {
    if (options.size.x <= 0 || options.size.y <= 0) {
        if (error) {
            *error = "offscreen size must be positive";
        }
        return nullptr;
    }
    const EglDisplay* chosen = options.pbufferOnly ? nullptr : &SurfacelessDisplay();
    const bool surfaceless = chosen && chosen->display != EGL_NO_DISPLAY;
    // Keeps why the surfaceless display was refused, so that if the default one fails too the
    // message gives both reasons.
    std::string tried = chosen ? chosen->error + "; " : "";
    if (!surfaceless) {
        chosen = &DefaultDisplay();
    }
    if (chosen->display == EGL_NO_DISPLAY) {
        if (error) {
            *error = "no EGL display: " + tried + chosen->error;
        }
        return nullptr;
    }

    // From here the object owns what is made, so an early return destroys whatever exists so far;
    // the destructor copes with a half-built context.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    context->m_display = chosen->display;
    context->m_size = options.size;
    // The EGL error is read before the return lets the destructor run, as its EGL calls would
    // overwrite the code.
    auto fail = [&](const std::string& what) {
        if (error) {
            *error =
                chosen->path + ": " + what + " (EGL error " + Hex(static_cast<unsigned>(eglGetError())) + ")";
        }
        return nullptr;
    };
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        return fail("OpenGL ES is not offered");
    }
    // The surface type is named even for the surfaceless path: left out, EGL defaults to asking
    // for window support, which an offscreen display may not have.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(context->m_display, configAttributes, &config, 1, &configs) || configs < 1) {
        return fail("no GLES 3 configuration");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context->m_context = eglCreateContext(context->m_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context->m_context == EGL_NO_CONTEXT) {
        return fail("no GLES 3 context");
    }
    if (!surfaceless) {
        // The pbuffer only makes the context current; frames go to the framebuffer object.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        context->m_surface = eglCreatePbufferSurface(context->m_display, config, pbufferAttributes);
        if (context->m_surface == EGL_NO_SURFACE) {
            return fail("no pbuffer");
        }
    }
    // The GL calls from here on, starting with BuildFramebuffer, act on the current context.
    if (!context->MakeCurrent()) {
        return fail("context cannot be made current");
    }
    std::string framebufferError;
    if (!context->BuildFramebuffer(&framebufferError)) {
        return fail(framebufferError);
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    context->m_description = chosen->path + " (" + (renderer ? renderer : "unknown renderer") + ")";
    return context;
}

OffscreenContext::~OffscreenContext() {
    // GL names can be deleted only with their context current; if that fails, they go with the
    // context itself.
    if (m_context != EGL_NO_CONTEXT && MakeCurrent()) {
        if (m_lastFrame != nullptr) {
            glDeleteSync(m_lastFrame);
        }
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteRenderbuffers(1, &m_color);
        glDeleteRenderbuffers(1, &m_depth);
    }
    // Unbound first, because EGL puts off destroying a context or surface while it is still
    // current.
    if (m_context != EGL_NO_CONTEXT && eglGetCurrentContext() == m_context) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (m_surface != EGL_NO_SURFACE) {
        eglDestroySurface(m_display, m_surface);
    }
    if (m_context != EGL_NO_CONTEXT) {
        eglDestroyContext(m_display, m_context);
    }
}

bool OffscreenContext::MakeCurrent() const {
    // Skips a needless switch when the context is current already.
    if (eglGetCurrentContext() == m_context) {
        return true;
    }
    return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

bool OffscreenContext::BuildFramebuffer(std::string* error) {
    // Names are made once; a resize comes back here and only gives the same renderbuffers new
    // storage, so nothing has to be deleted.
    if (!m_framebuffer) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(1, &m_color);
        glGenRenderbuffers(1, &m_depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_size.x, m_size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_size.x, m_size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) {
            *error = "framebuffer incomplete (" + Hex(status) + ")";
        }
        return false;
    }
    return true;
}

void OffscreenContext::Resize(glm::ivec2 size) {
    // MakeCurrent comes last, so a call with nothing to do leaves the current context alone.
    if (size.x <= 0 || size.y <= 0 || size == m_size || !MakeCurrent()) {
        return;
    }
    // Set before the rebuild, which takes the storage size from here.
    m_size = size;
    BuildFramebuffer(nullptr);
}

void OffscreenContext::BeginFrame() {
    if (MakeCurrent()) {
        // Bound anew each frame, since drawing in between may have left another framebuffer or
        // viewport set.
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glViewport(0, 0, m_size.x, m_size.y);
    }
}

void OffscreenContext::Present() {
    if (!MakeCurrent()) {
        return;
    }
    // Nothing is shown, so no swap holds the loop back: without a limit it queues frames faster
    // than a software rasteriser draws them, each holding its draw commands (hundreds of MB on
    // two cores). One frame is drawn while the next is built, as behind a swap chain.
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends this frame and its fence off now, so that it is drawn while the wait below is for the
    // frame before. Presenting frame 3 waits for frame 2; the first Present has no fence to wait
    // for.
    glFlush();
    if (m_lastFrame != nullptr) {
        glClientWaitSync(m_lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(m_lastFrame);
    }
    m_lastFrame = frame;
}

std::optional<Texture> OffscreenContext::ReadPixels() const {
    if (!MakeCurrent()) {
        return std::nullopt;
    }
    // ReadBoundFramebuffer reads whatever is bound, so this context's own framebuffer must be
    // bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return ReadBoundFramebuffer(m_size);
}

}  // namespace engine
