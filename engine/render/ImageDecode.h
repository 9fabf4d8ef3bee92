#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine {

// Decodes PNG or JPEG bytes into RGBA. On failure returns nothing and, when asked, the reason.
std::optional<Bitmap> DecodeImage(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
