/*
 * Maps each flag to the text it is stored under. Changing a text would make a stored flag look
 * unwritten, and so read as true again.
 */
#include "state/LocalKey.h"

namespace hall {

std::string LocalKeyName(LocalKey key) {
    switch (key) {
        case LocalKey::ZOpen:
            return "ZOpen";
        case LocalKey::MusicOpen:
            return "MusicOpen";
        case LocalKey::OneOpen:
            return "OneOpen";
        case LocalKey::TwoOpen:
            return "TwoOpen";
        case LocalKey::ThreeOpen:
            return "ThreeOpen";
        case LocalKey::FourOpen:
            return "FourOpen";
        case LocalKey::FiveOpen:
            return "FiveOpen";
        case LocalKey::SixOpen:
            return "SixOpen";
        case LocalKey::CreateName:
            return "CreateName";
    }
    // Reached by a number outside the enum: 12 gives "LocalKey12".
    return "LocalKey" + std::to_string(static_cast<int32_t>(key));
}

}  // namespace hall
