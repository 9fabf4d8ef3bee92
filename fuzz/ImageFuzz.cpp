// Pictures are downloaded from wherever a record points; the decoder must refuse what it cannot
// read and never hand out a size it did not decode.
#include "engine/render/ImageDecode.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = engine::DecodeImage({data, size});
    if (decoded.Image) {
        const auto& image = *decoded.Image;
        fuzz::Check(image.Width() > 0 && image.Height() > 0, "an empty picture decoded");
        fuzz::Check(image.Pixels().size() == static_cast<size_t>(image.Width()) * image.Height() * 4,
                    "the pixels do not fill the size");
    } else {
        fuzz::Check(!decoded.Error.empty(), "a refused picture gives no reason");
    }
    return 0;
}
