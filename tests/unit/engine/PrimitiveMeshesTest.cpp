#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {

using engine::Primitive;

// Signed volume by the divergence theorem: positive only when every triangle winds outwards.
float SignedVolume(const engine::MeshData& mesh) {
    float volume = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[i]];
        const glm::vec3& b = mesh.positions[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}

TEST(PrimitiveMeshesTest, SolidsHaveTheirSizesAndWindOutwards) {
    struct Case {
        Primitive primitive;
        glm::vec3 min;
        glm::vec3 max;
        float volume;
        float tolerance;  // round solids are made of flat facets
    };
    const float pi = glm::pi<float>();
    const Case cases[] = {
        {Primitive::Box, glm::vec3(-0.5f), glm::vec3(0.5f), 1, 1e-5f},
        {Primitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, pi * 0.25f * 2, 0.03f},
        {Primitive::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), pi / 6, 0.02f},
        {Primitive::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, pi * 0.25f / 3, 0.01f},
    };
    for (const Case& c : cases) {
        const engine::MeshData mesh = engine::MakePrimitiveMesh(c.primitive);
        SCOPED_TRACE(static_cast<int>(c.primitive));
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        glm::vec3 lo(1e9f);
        glm::vec3 hi(-1e9f);
        for (const glm::vec3& p : mesh.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f);
        }
        EXPECT_NEAR(SignedVolume(mesh), c.volume, c.tolerance);
        for (uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.positions.size());
        }
        for (const glm::vec3& n : mesh.normals) {
            EXPECT_NEAR(glm::length(n), 1, 1e-4f);
        }
    }
}

TEST(PrimitiveMeshesTest, QuadFacesMinusZWithItsPictureUpright) {
    const engine::MeshData quad = engine::MakePrimitiveMesh(Primitive::Quad);
    ASSERT_EQ(quad.indices.size(), 6u);
    for (size_t i = 0; i < quad.indices.size(); i += 3) {
        const glm::vec3& a = quad.positions[quad.indices[i]];
        const glm::vec3& b = quad.positions[quad.indices[i + 1]];
        const glm::vec3& c = quad.positions[quad.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        EXPECT_LT(face.z, 0);
        EXPECT_NEAR(glm::length(face), 1, 1e-5f);  // two halves of a unit square
    }
    // The top of the picture (v = 0) is at +Y, its left (u = 0) at -X.
    for (size_t i = 0; i < quad.positions.size(); ++i) {
        EXPECT_EQ(quad.uvs[i].y == 0, quad.positions[i].y > 0);
        EXPECT_EQ(quad.uvs[i].x == 0, quad.positions[i].x < 0);
    }
    EXPECT_TRUE(engine::MakePrimitiveMesh(Primitive::Custom).positions.empty());
}

}  // namespace
