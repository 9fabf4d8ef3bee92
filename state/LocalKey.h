#pragma once

#include <cstdint>
#include <string>

namespace hall {

// First-use guides and the music switch, kept as booleans in the settings store under these names.
enum class LocalKey : int32_t {
    ZOpen = 0,
    MusicOpen = 1,
    OneOpen = 2,
    TwoOpen = 3,
    ThreeOpen = 4,
    FourOpen = 5,
    FiveOpen = 6,
    SixOpen = 7,
    CreateName = 8,
};

// The settings key of a flag: the value's name, spelled exactly.
std::string LocalKeyName(LocalKey key);

}  // namespace hall
