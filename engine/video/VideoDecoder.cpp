#include "engine/video/VideoDecoder.h"

#include "engine/base/SharedLibrary.h"

namespace engine {

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::vector<uint8_t> bytes, int width, int height,
                                                 std::string& error) {
    // Looked up once for the program; players may open clips on several threads.
    static const SharedLibrary::Found entry = SharedLibrary::Find(kVideoModule, kOpenVideoDecoderSymbol);
    if (entry.address == nullptr) {
        error = "no video decoder: " + entry.error;
        return nullptr;
    }
    const auto open = reinterpret_cast<OpenVideoDecoderFunction>(entry.address);
    return std::unique_ptr<VideoDecoder>(open(&bytes, width, height, &error));
}

}  // namespace engine
