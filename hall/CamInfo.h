#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace hall {

// One prepared view of the hall camera.
struct CamInfo {
    glm::vec3 Pos{0};  // local position of the camera node
    glm::vec3 Tra{0};  // local Euler angles, degrees
    bool isOrthographic = false;
    float viewSize = 60;  // orthographic half-height, or vertical field of view in degrees
};

// A list of prepared views, as an asset.
struct CameraInfo {
    std::vector<CamInfo> camInfos;
};

// The views screens can name.
enum class CamPos { Center = 0, Fire = 1, Tablet = 2, BuyGoods = 3, BuyFire = 4 };

}  // namespace hall
