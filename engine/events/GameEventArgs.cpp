#include "engine/events/GameEventArgs.h"

namespace engine::detail {

int32_t NextEventId() {
    // A counter instead of a type hash: unique among classes by construction.
    static std::atomic<int32_t> next{1};
    return next++;
}

}  // namespace engine::detail
