#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/OffscreenContext.h"
#include "engine/render/WindowContext.h"

namespace engine {
namespace {

// Mode None: sizes for layout and picking, nothing drawn.
class NullContext final : public RenderContext {
public:
    explicit NullContext(glm::ivec2 size) : m_size(size) {}
    RenderMode Mode() const override { return RenderMode::None; }
    std::string Description() const override { return "no video"; }
    glm::ivec2 WindowSize() const override { return m_size; }
    glm::ivec2 DrawableSize() const override { return m_size; }
    void Resize(glm::ivec2 size) override { m_size = size; }
    void BeginFrame() override {}
    void Present() override {}
    std::optional<Texture> ReadPixels() const override { return std::nullopt; }

private:
    glm::ivec2 m_size;
};

// Mesa's software rasterisers allocate the memory a frame is binned into afresh every frame and
// free it at its end. glibc hands the freed top of the heap back to the system each time, and the
// next frame faults every page of it in again: more than half of the drawing thread's time on
// the furnished hall. Kept for reuse instead, the memory costs nothing more at its peak.
std::unique_ptr<RenderContext> KeepFrameMemory(std::unique_ptr<RenderContext> context) {
#if defined(__GLIBC__)
    if (context) {
        const std::string description = context->Description();
        if (description.find("llvmpipe") != std::string::npos ||
            description.find("softpipe") != std::string::npos) {
            mallopt(M_TRIM_THRESHOLD, 256 << 20);
            mallopt(M_TOP_PAD, 64 << 20);
        }
    }
#endif
    return context;
}

}  // namespace

std::unique_ptr<RenderContext> RenderContext::Create(RenderMode mode, const RenderContextOptions& options,
                                                     std::string* error) {
    switch (mode) {
        case RenderMode::Window:
            return KeepFrameMemory(WindowContext::Create(options, error));
        case RenderMode::Offscreen:
            return KeepFrameMemory(OffscreenContext::Create(options, error));
        case RenderMode::None:
            break;
    }
    return std::make_unique<NullContext>(options.size);
}

Texture ReadBoundFramebuffer(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return Texture(0, 0, {});
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL counts rows from the bottom; pictures read from the top.
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (size_t top = 0, bottom = static_cast<size_t>(size.y) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    return Texture(size.x, size.y, std::move(pixels));
}

}  // namespace engine
