#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Every detail level of every solid: the round ones lose triangles level by level, and their
// volume (made of flat facets inside the round shape) shrinks no more than their outline does.
void ExpectSolid(const engine::MeshData& mesh, glm::vec3 min, glm::vec3 max) {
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
        EXPECT_NEAR(lo[axis], min[axis], 1e-4f);
        EXPECT_NEAR(hi[axis], max[axis], 1e-4f);
    }
    for (uint32_t index : mesh.indices) {
        ASSERT_LT(index, mesh.positions.size());
    }
    for (const glm::vec3& n : mesh.normals) {
        EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    }
    EXPECT_GT(SignedVolume(mesh), 0);
}

TEST(PrimitiveMeshesTest, SolidsHaveTheirSizesAndWindOutwardsAtEveryDetailLevel) {
    struct Case {
        Primitive primitive;
        glm::vec3 min;
        glm::vec3 max;
        float volume;
    };
    const float pi = glm::pi<float>();
    const Case cases[] = {
        {Primitive::Box, glm::vec3(-0.5f), glm::vec3(0.5f), 1},
        {Primitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, pi * 0.25f * 2},
        {Primitive::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), pi / 6},
        {Primitive::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, pi * 0.25f / 3},
    };
    for (const Case& c : cases) {
        for (int level = 0; level < engine::kDetailLevels; ++level) {
            SCOPED_TRACE(testing::Message()
                         << "primitive " << static_cast<int>(c.primitive) << " level " << level);
            const engine::MeshData mesh = engine::MakePrimitiveMesh(c.primitive, level);
            ExpectSolid(mesh, c.min, c.max);
            const float deviation = engine::OutlineDeviation(c.primitive, level);
            EXPECT_EQ(deviation > 0, engine::IsRound(c.primitive));
            // Facets lie inside the shape, and no face of a level is further in than its outline
            // deviation along each of the three axes.
            EXPECT_LE(SignedVolume(mesh), c.volume + 1e-5f);
            EXPECT_GE(SignedVolume(mesh), c.volume * std::pow(1 - deviation, 3.0f) - 1e-5f);
            if (level > 0) {
                const engine::MeshData finer = engine::MakePrimitiveMesh(c.primitive, level - 1);
                EXPECT_EQ(mesh.indices.size() < finer.indices.size(), engine::IsRound(c.primitive));
                EXPECT_GE(deviation, engine::OutlineDeviation(c.primitive, level - 1));
            }
        }
    }
    // The finest level is within 1 % of the round shape.
    EXPECT_LT(engine::OutlineDeviation(Primitive::Sphere, 0), 0.01f);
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
