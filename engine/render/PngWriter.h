#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// PNG bytes of an RGBA picture; nothing when the picture is empty.
std::optional<std::string> EncodePng(const Texture& picture);

// Writes the PNG whole or not at all. Returns an error text on failure.
std::optional<std::string> WritePng(const std::filesystem::path& path, const Texture& picture);

}  // namespace engine
