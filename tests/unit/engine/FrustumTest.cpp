#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::BoundingSphere;
using engine::Frustum;

struct CullCase {
    const char* name;
    glm::mat4 model;
    bool shows;
};

// A camera at the origin looking down -z, 90 degrees wide and high, seeing from 1 to 10.
TEST(Frustum, SpheresOutsideAnyPlaneAreCulledAndTouchingOnesKept) {
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    const BoundingSphere unit{{0, 0, 0}, 1};
    auto at = [](glm::vec3 p) { return glm::translate(glm::mat4(1), p); };
    const CullCase cases[] = {
        {"InFront", at({0, 0, -5}), true},
        {"Behind", at({0, 0, 3}), false},
        {"StraddlesTheNearPlane", at({0, 0, -0.5f}), true},
        {"BeyondTheFarPlane", at({0, 0, -11.5f}), false},
        {"TouchesTheFarPlane", at({0, 0, -10.9f}), true},
        // At depth 5 the side planes lie at x = +-5; a unit sphere reaches them from 5.9.
        {"JustInsideTheLeftPlane", at({-5.9f, 0, -5}), true},
        {"OutsideTheLeftPlane", at({-6.5f, 0, -5}), false},
        {"OutsideTheTopPlane", at({0, 6.5f, -5}), false},
        {"ScaledUpReachesIn", glm::scale(at({-6.5f, 0, -5}), glm::vec3(2)), true},
        // A flat scale in y does not shrink the sphere along x.
        {"FlattenedStillReachesSideways", glm::scale(at({-5.9f, 0, -5}), glm::vec3(1, 0.1f, 1)), true},
        // A shear stretches the unit x axis to length sqrt(2): the sphere must grow with it.
        {"ShearedStretchReachesIn",
         at({-6.8f, 0, -5}) * glm::mat4(glm::vec4(1, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0),
                                        glm::vec4(0, 0, 0, 1)),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frustum.MayShow(c.model, unit), c.shows) << c.name;
    }
}

TEST(Frustum, OffCentreBoundsMoveWithTheModel) {
    const Frustum frustum(glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 10.0f));
    const BoundingSphere offCentre{{3, 0, 0}, 0.5f};
    EXPECT_FALSE(frustum.MayShow(glm::translate(glm::mat4(1), {0, 0, -5}), offCentre));
    EXPECT_TRUE(frustum.MayShow(glm::translate(glm::mat4(1), {-3, 0, -5}), offCentre));
}

}  // namespace
