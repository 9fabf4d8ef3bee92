/*
 * Maps resource modes to and from their setting text and gives the folders to search in each mode.
 */
#include "engine/resource/ResourceModes.h"

namespace engine {

// The match is exact and case-sensitive; "Editor" or an empty text gives nothing, leaving the
// fallback to the caller.
std::optional<ResourceMode> ParseResourceMode(std::string_view text) {
    if (text == "editor") {
        return ResourceMode::Editor;
    }
    if (text == "package") {
        return ResourceMode::Package;
    }
    if (text == "updatable") {
        return ResourceMode::Updatable;
    }
    return std::nullopt;
}

std::string_view ResourceModeName(ResourceMode mode) {
    switch (mode) {
        case ResourceMode::Editor:
            return "editor";
        case ResourceMode::Package:
            return "package";
        case ResourceMode::Updatable:
            return "updatable";
    }
    // Reached only by a value outside the enumerators.
    return "updatable";
}

std::vector<std::filesystem::path> ResourceAreas::ContentRoots(ResourceMode mode) const {
    if (mode == ResourceMode::Updatable) {
        return {ReadWriteContentPath(), ReadOnlyPath};
    }
    return {ReadOnlyPath};
}

}  // namespace engine
