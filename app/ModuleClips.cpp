/*
 * Makes a renderer that looks up the video module's render function by symbol and calls it for
 * each photo. A failed lookup or a failed render gives nullopt.
 */
#include "app/ModuleClips.h"

#include "engine/base/SharedLibrary.h"
#include "engine/video/VideoDecoder.h"

namespace hall::app {

server::MovingPictureRenderer MovingPicturesFromVideoModule() {
    return [](const server::RgbImage& photo, std::string& error) -> std::optional<server::MovingPictureClip> {
        // Looked up once; the backend's threads may order at the same time.
        static const engine::SharedLibrary::Found entry =
            engine::SharedLibrary::Find(engine::kVideoModule, server::kRenderMovingPictureSymbol);
        // The static keeps a failed lookup too, so later orders get the same error without another
        // try.
        if (entry.address == nullptr) {
            error = "no video encoder: " + entry.error;
            return std::nullopt;
        }
        const auto render = reinterpret_cast<server::RenderMovingPictureFunction>(entry.address);
        server::MovingPictureClip clip;
        if (!render(&photo, &clip, &error)) {
            return std::nullopt;
        }
        return clip;
    };
}

}  // namespace hall::app
