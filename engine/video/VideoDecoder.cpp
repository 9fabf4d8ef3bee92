#include "engine/video/VideoDecoder.h"

#include "engine/base/SharedLibrary.h"

namespace engine {
namespace {

// The module's entry, looked up once for the program; null, with why, when it cannot be loaded.
struct VideoModule {
    OpenVideoDecoderFunction open = nullptr;
    std::string error;
};

const VideoModule& LoadedModule() {
    static const VideoModule module = [] {
        VideoModule loaded;
        auto library = SharedLibrary::Load(kVideoModule, &loaded.error);
        if (library) {
            loaded.open = reinterpret_cast<OpenVideoDecoderFunction>(
                library->Symbol(kOpenVideoDecoderSymbol, &loaded.error));
        }
        return loaded;
    }();
    return module;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::vector<uint8_t> bytes, int width, int height,
                                                 std::string& error) {
    const VideoModule& module = LoadedModule();
    if (module.open == nullptr) {
        error = "no video decoder: " + module.error;
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(module.open(&bytes, width, height, &error));
}

}  // namespace engine
