#include "engine/render/LightChoice.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/Frustum.h"

namespace engine {
namespace {

// A box of 200 units around the eye at the origin: everything but the far lights shows.
const Frustum kView(glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f));

DrawLight Point(float x, float intensity = 1, float range = 10) {
    DrawLight light;
    light.kind = DrawLight::Kind::Point;
    light.position = {x, 0, 0};
    light.intensity = intensity;
    light.range = range;
    return light;
}

// x of each light, -1 for a directional one.
std::vector<float> Places(const std::vector<DrawLight>& lights) {
    std::vector<float> places;
    for (const DrawLight& light : lights) {
        places.push_back(light.kind == DrawLight::Kind::Point ? light.position.x : -1);
    }
    return places;
}

TEST(LightChoice, DirectionalLightsStayAndThePointLightsThatDoMostForTheViewJoinInListOrder) {
    const DrawLight sun;  // directional
    struct Case {
        const char* name;
        std::vector<DrawLight> lights;
        size_t pointLights;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"all fit", {Point(5), sun, Point(1)}, 8, {5, -1, 1}},
        {"the nearest two", {Point(5), sun, Point(1), Point(-2), Point(9)}, 2, {-1, 1, -2}},
        {"none", {Point(5), sun, Point(1)}, 0, {-1}},
        {"a tie goes to the earlier", {Point(3), Point(-3), sun}, 1, {3, -1}},
        {"a strong far light before a weak near one",
         {Point(1, 0.2f), Point(8, 2, 12), Point(2, 1, 1)},
         1,
         {8}},
        {"a light late in the list is chosen over weaker earlier ones",
         {sun, Point(1), Point(2), Point(3), Point(4), Point(5), Point(6), Point(7), Point(0.5f)},
         8,
         {-1, 1, 2, 3, 4, 5, 6, 0.5f}},
        {"directional lights first, whatever their place",
         {Point(1), Point(2), Point(3), Point(4), Point(5), Point(6), Point(7), sun, sun},
         8,
         {1, 2, 3, 4, 5, 6, -1, -1}},
        {"a light whose reach is out of view lights nothing seen",
         {Point(150, 5, 20), Point(-109)},
         8,
         {-109}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightChoice choice;
        EXPECT_EQ(Places(choice.Choose(c.lights, {0, 0, 0}, kView, c.pointLights)), c.expected);
    }
}

// Frame after frame, the one place goes to a light that does clearly more than the one holding it.
TEST(LightChoice, AChosenLightKeepsItsPlaceUntilAnotherDoesClearlyMore) {
    const char sources[2] = {};  // the scene's two lights
    struct Frame {
        float leftIntensity;
        float rightIntensity;
        float chosen;  // x of the light chosen
    };
    const Frame frames[] = {
        {1, 1, -2},     // alike: the earlier
        {1, 1.9f, -2},  // not twice as much
        {1, 2.1f, 2},   // more than twice
        {1.5f, 1, 2},   // the right one holds it now
        {0.45f, 1, 2},  // flickering down
        {2.2f, 1, -2},
    };
    LightChoice choice;
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::Message() << f.leftIntensity << " against " << f.rightIntensity);
        DrawLight a = Point(-2, f.leftIntensity);
        a.source = &sources[0];
        DrawLight b = Point(2, f.rightIntensity);
        b.source = &sources[1];
        EXPECT_EQ(Places(choice.Choose({a, b}, {0, 0, 0}, kView, 1)), std::vector<float>{f.chosen});
    }
    // Lights the scene does not name are weighed afresh each frame.
    const std::vector<float> stronger{2};
    EXPECT_EQ(Places(choice.Choose({Point(-2, 1), Point(2, 1.1f)}, {0, 0, 0}, kView, 1)), stronger);
    EXPECT_EQ(Places(choice.Choose({Point(-2, 1.1f), Point(2, 1)}, {0, 0, 0}, kView, 1)),
              std::vector<float>{-2});
}

}  // namespace
}  // namespace engine
