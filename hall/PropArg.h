#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "core/DRItem.h"

namespace hall {

// The user data of every offering, lamp and fire entity.
struct PropArg {
    bool isFire = false;
    bool isCMD = false;
    bool isSX = false;
    bool isLZ = false;
    bool isHQ = false;
    bool isTypeEight = false;
    bool needAnim = false;
    glm::vec3 V3Pos{0};
    glm::vec3 V3Key{0};
    std::optional<DRItem> rItem;
    int time = 0;
    int size = 2;
    bool needDel = false;
    glm::vec3 endPos{0, 3, 42};
};

// The answer of a place search.
struct GetPosArg {
    bool isGet = false;
    glm::vec3 Pos{0};
};

}  // namespace hall
