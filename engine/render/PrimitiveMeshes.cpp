/*
 * Builds the vertex and index arrays of the built-in shapes around the origin, with the segment
 * count chosen by detail level. Each shape adds its vertices first and then names them by index;
 * AddTriangle reads their positions and normals back to settle the winding, so a shape may list
 * corners either way round. Surfaces that meet at a hard edge, or at a texture seam, get separate
 * vertices there because a vertex holds just one normal and one uv.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Segments around a round primitive at each detail level, and the rings of a sphere (an even
// number, so that its equator is a ring).
struct Detail {
    int segments;
    int rings;
};
constexpr Detail kLevels[kDetailLevels] = {{24, 16}, {12, 8}, {8, 6}};

// Clamped, so level -1 gives the finest entry and level 7 the coarsest, {8, 6}.
const Detail& LevelDetail(int level) {
    return kLevels[std::clamp(level, 0, kDetailLevels - 1)];
}

// The three arrays grow together, so one index serves them all. The normal may come in at any
// length but not as zero, which cannot be normalised.
uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Winds the triangle about its vertices' normals and drops triangles without area (sphere poles).
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product is twice the triangle's area in length, and its direction tells which way
    // a, b, c turn.
    const glm::vec3 face =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // The length is squared, so this drops anything under 1e-6. A test for exactly zero would miss
    // pole triangles, whose corners differ slightly because the sine of a float pi is not quite 0.
    if (glm::dot(face, face) < 1e-12f) {
        return;
    }
    // The sum stands for the whole triangle where the corners' normals differ on a curved surface.
    // Swapping two corners turns the winding round without moving the triangle.
    const glm::vec3 normal = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, normal) < 0) {
        std::swap(b, c);
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow the outline, in either direction, since the quad is split along the line
// from a to c.
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A square face of size 1 centred at `centre`; `up` is the top of a picture seen from outside.
void AddFace(MeshData& mesh, glm::vec3 centre, glm::vec3 normal, glm::vec3 up) {
    // In this left-handed world a viewer facing the face has its right along normal x up.
    const glm::vec3 right = glm::cross(normal, up);
    const uint32_t bl = AddVertex(mesh, centre - 0.5f * right - 0.5f * up, normal, {0, 1});
    const uint32_t br = AddVertex(mesh, centre + 0.5f * right - 0.5f * up, normal, {1, 1});
    const uint32_t tr = AddVertex(mesh, centre + 0.5f * right + 0.5f * up, normal, {1, 0});
    const uint32_t tl = AddVertex(mesh, centre - 0.5f * right + 0.5f * up, normal, {0, 0});
    AddQuad(mesh, bl, br, tr, tl);
}

// Each face has its own four vertices, 24 in all, which keeps the normals flat and lets each face
// show a whole picture.
MeshData Box() {
    MeshData mesh;
    const glm::vec3 x(1, 0, 0);
    const glm::vec3 y(0, 1, 0);
    const glm::vec3 z(0, 0, 1);
    for (const glm::vec3& n : {x, -x, z, -z}) {
        AddFace(mesh, 0.5f * n, n, y);
    }
    // Top and bottom cannot use y as their up, because its cross product with the normal would be
    // zero. With z and -z the right side of both pictures lies along +x.
    AddFace(mesh, 0.5f * y, y, z);
    AddFace(mesh, -0.5f * y, -y, -z);
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    AddFace(mesh, glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    return mesh;
}

// A point on the unit circle in the xz plane: of 8 segments, segment 2 is a quarter turn, (0, 0,
// 1). Segment 8 comes back to the start, which callers use to close a ring.
glm::vec3 Around(int segment, int segments) {
    const float a = glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(segments);
    return {std::cos(a), 0, std::sin(a)};
}

// A flat disc of radius 0.5 at height y facing along `normalY`.
void AddDisc(MeshData& mesh, float y, float normalY, int segments) {
    const glm::vec3 normal(0, normalY, 0);
    const uint32_t centre = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    // One vertex more than there are segments: the last lies on the first, so first + i + 1 below
    // needs no wrapping round.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 d = Around(i, segments);
        AddVertex(mesh, glm::vec3(0, y, 0) + 0.5f * d, normal, {0.5f + 0.5f * d.x, 0.5f - 0.5f * d.z});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        AddTriangle(mesh, centre, first + i, first + i + 1);
    }
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 d = Around(i, segments);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        // The first and last pair share a place but have u 0 and 1. With a shared pair the last
        // segment would run the whole picture backwards.
        AddVertex(mesh, 0.5f * d + glm::vec3(0, -1, 0), d, {u, 1});
        AddVertex(mesh, 0.5f * d + glm::vec3(0, 1, 0), d, {u, 0});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Bottom vertices have even offsets and top ones odd: segment 3 starts at 6 and its quad
        // goes round 6, 8, 9, 7.
        const uint32_t b = first + 2 * i;
        AddQuad(mesh, b, b + 2, b + 3, b + 1);
    }
    AddDisc(mesh, 1, 1, segments);
    AddDisc(mesh, -1, -1, segments);
    return mesh;
}

MeshData Cone(int segments) {
    MeshData mesh;
    // Slope normal of a cone with radius 0.5 and height 1: radial part 1, vertical part 0.5.
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 d0 = Around(i, segments);
        const glm::vec3 d1 = Around(i + 1, segments);
        // Neighbouring directions are at most 45 degrees apart at 8 segments, so their sum is
        // never zero here.
        const glm::vec3 mid = glm::normalize(d0 + d1);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const uint32_t a =
            AddVertex(mesh, 0.5f * d0 + glm::vec3(0, -0.5f, 0), d0 + glm::vec3(0, 0.5f, 0), {u0, 1});
        const uint32_t b =
            AddVertex(mesh, 0.5f * d1 + glm::vec3(0, -0.5f, 0), d1 + glm::vec3(0, 0.5f, 0), {u1, 1});
        // Each side gets an apex of its own, with the normal and u of its middle. In the first of
        // 8 segments u runs from 0 to 0.125 at the base and is 0.0625 at the tip.
        const uint32_t apex = AddVertex(mesh, {0, 0.5f, 0}, mid + glm::vec3(0, 0.5f, 0), {(u0 + u1) / 2, 0});
        AddTriangle(mesh, a, b, apex);
    }
    AddDisc(mesh, -0.5f, -1, segments);
    return mesh;
}

MeshData Sphere(int segments, int rings) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = glm::pi<float>() * v;
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 d = Around(i, segments);
            // A point on the unit sphere is its own normal; half of it is the position. Ring 0 is
            // the top pole and the last ring the bottom one.
            const glm::vec3 n(std::sin(polar) * d.x, std::cos(polar), std::sin(polar) * d.z);
            AddVertex(mesh, 0.5f * n, n, {static_cast<float>(i) / static_cast<float>(segments), v});
        }
    }
    // Vertices in one ring, the seam counted twice. With 24 segments a row is 25, so ring 2,
    // segment 3 has the corners 53, 54, 79, 78.
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = ring * row + i;
            AddQuad(mesh, a, a + 1, a + row + 1, a + row);
        }
    }
    return mesh;
}

}  // namespace

bool IsRound(Primitive primitive) {
    return primitive == Primitive::Cylinder || primitive == Primitive::Sphere || primitive == Primitive::Cone;
}

// The levels' 24, 12 and 8 segments give about 0.009, 0.034 and 0.076 of the radius.
float OutlineDeviation(Primitive primitive, int level) {
    if (!IsRound(primitive)) {
        return 0;
    }
    // A chord across one segment dips below the circle by 1 - cos(half its angle); a sphere's
    // rings are closer together than its segments, so the segments decide.
    return 1 - std::cos(glm::pi<float>() / static_cast<float>(LevelDetail(level).segments));
}

MeshData MakePrimitiveMesh(Primitive primitive, int level) {
    const int segments = LevelDetail(level).segments;
    switch (primitive) {
        case Primitive::Box:
            return Box();
        case Primitive::Cylinder:
            return Cylinder(segments);
        case Primitive::Sphere:
            return Sphere(segments, LevelDetail(level).rings);
        case Primitive::Quad:
            return Quad();
        case Primitive::Cone:
            return Cone(segments);
        case Primitive::Custom:
            break;
    }
    return {};
}

}  // namespace engine
