#include "app/ModuleClips.h"

#include "engine/base/SharedLibrary.h"
#include "engine/video/VideoDecoder.h"

namespace hall::app {

server::MovingPictureRenderer MovingPicturesFromVideoModule() {
    return [](const server::RgbImage& photo, std::string& error) -> std::optional<server::MovingPictureClip> {
        // Looked up once; the backend's threads may order at the same time.
        static const auto entry = [] {
            std::pair<server::RenderMovingPictureFunction, std::string> found{nullptr, {}};
            if (auto library = engine::SharedLibrary::Load(engine::kVideoModule, &found.second)) {
                found.first = reinterpret_cast<server::RenderMovingPictureFunction>(
                    library->Symbol(server::kRenderMovingPictureSymbol, &found.second));
            }
            return found;
        }();
        if (entry.first == nullptr) {
            error = "no video encoder: " + entry.second;
            return std::nullopt;
        }
        server::MovingPictureClip clip;
        if (!entry.first(&photo, &clip, &error)) {
            return std::nullopt;
        }
        return clip;
    };
}

}  // namespace hall::app
