#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hall::tour {

struct SheetEntry {
    std::filesystem::path picture;
    std::string caption;
};

// Lays the pictures out in rows of four with their captions under them, on the hall's red and
// gold, in one PNG (ImageMagick's montage). The font must hold the captions' characters. An error
// text when montage is missing or fails.
std::optional<std::string> WriteContactSheet(const std::vector<SheetEntry>& entries,
                                             const std::filesystem::path& font,
                                             const std::filesystem::path& sheet);

}  // namespace hall::tour
