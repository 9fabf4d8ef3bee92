#pragma once

#include <string>

namespace hall {

// Build constants. URL_BASE is replaced by the host at start (USetURLBase) before any request.
struct Const {
    static const std::string GameVersion;
    static const std::string InternalGameVersion;
    static std::string URL_BASE;
};

}  // namespace hall
