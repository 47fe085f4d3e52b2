/*
 * Checks the built-in mesh shapes as geometry, with nothing drawn. Every shape in one table goes
 * through two parameterised tests: one for indices, normals, winding and bounds, the other for the
 * chain of simpler versions reached through each mesh's own link. The second measures how far the
 * full shape's vertices lie from the simpler surface, using the point-to-triangle helpers.
 * Separate tests cover the sharing of equal meshes and the joining of several into one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/Mesh.h"

namespace {

using namespace engine;

struct Primitive {
    const char* name;
    // A function, not a finished mesh, so the shape is built inside the running test.
    std::function<MeshPtr()> build;
    Vec3 min, max;
};

// GoogleTest finds this overload by argument type and names the shape in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }

class Primitives : public ::testing::TestWithParam<Primitive> {};

// Every face must be wound clockwise seen from where its normals point: in our
// left-handed space that makes cross(b - a, c - a) agree with the vertex normals.
int facesWoundInwards(const Mesh& m) {
    int wrong = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The sum of the three normals stands for the face's outward direction, as corners of a
        // curved surface each point slightly differently. A triangle without area has a zero cross
        // product and so counts as wrong too.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
    }
    return wrong;
}

TEST_P(Primitives, FitTheirBoundsWithUnitNormalsAndOutwardFaces) {
    const MeshPtr m = GetParam().build();
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    // Must come before the winding check, which looks up vertices by index without testing the
    // range.
    for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
    for (const Vertex& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_EQ(facesWoundInwards(*m), 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(m->boundsMin[axis], GetParam().min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(m->boundsMax[axis], GetParam().max[axis], 1e-4f) << "axis " << axis;
    }
}

// The corner of a unit cube centred on the origin, which most of the shapes fill exactly.
const Vec3 kHalf{0.5f};

INSTANTIATE_TEST_SUITE_P(
    Mesh, Primitives,
    ::testing::Values(Primitive{"box", [] { return meshes::box(); }, -kHalf, kHalf},
                      Primitive{"cylinder", [] { return meshes::cylinder(); }, -kHalf, kHalf},
                      Primitive{"sphere", [] { return meshes::sphere(); }, -kHalf, kHalf},
                      Primitive{"disc", [] { return meshes::disc(); }, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                      Primitive{"roundedBox", [] { return meshes::roundedBox(); }, -kHalf, kHalf},
                      Primitive{"capsule", [] { return meshes::capsule(); }, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
                      Primitive{"cone", [] { return meshes::cone(); }, -kHalf, kHalf},
                      Primitive{"torus", [] { return meshes::torus(); }, {-0.5f, -0.125f, -0.5f}, {0.5f, 0.125f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Distance from p to the triangle abc.
float distanceToTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    // The normal's length is twice the triangle's area, so its dot product with itself is the
    // square of that. Dividing by it below projects p without normalising n.
    const Vec3 n = glm::cross(b - a, c - a);
    const float area2 = glm::dot(n, n);
    // A sliver with almost no area has no usable normal and would divide by nearly zero; it is
    // measured by its edges alone.
    if (area2 > 1e-12f) {
        // Inside the triangle's prism: the distance to its plane.
        const Vec3 q = p - n * (glm::dot(p - a, n) / area2);
        // Each value is positive when q, the projection of p, lies on the inner side of one edge.
        // Only when none is negative is q within the triangle and the plane distance the right
        // answer.
        const float u = glm::dot(glm::cross(c - b, q - b), n), v = glm::dot(glm::cross(a - c, q - c), n),
                    w = glm::dot(glm::cross(b - a, q - a), n);
        if (u >= 0 && v >= 0 && w >= 0) return glm::distance(p, q);
    }
    const auto toEdge = [&](const Vec3& e0, const Vec3& e1) {
        const Vec3 d = e1 - e0;
        // Clamping keeps the nearest point on the segment: from (0,0,0) to (2,0,0) with p at
        // (3,1,0), t is 6 / 4 = 1.5, cut to 1, so the distance is taken to the end point. The
        // lower limit on the divisor covers an edge of zero length.
        const float t = glm::clamp(glm::dot(p - e0, d) / std::max(glm::dot(d, d), 1e-12f), 0.0f, 1.0f);
        return glm::distance(p, e0 + d * t);
    };
    return std::min({toEdge(a, b), toEdge(b, c), toEdge(c, a)});
}

// Tries every triangle, which is slow but needs no search structure. A mesh without triangles
// returns 1e9, far beyond any stated error.
float distanceToSurface(const Vec3& p, const Mesh& m) {
    float best = 1e9f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        best = std::min(best, distanceToTriangle(p, m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                                                 m.vertices[m.indices[i + 2]].position));
    return best;
}

// Far away a primitive draws as its simpler versions: each has fewer triangles, faces
// outwards, and lies within its stated error of every point of the full shape.
TEST_P(Primitives, SimplerVersionsStayWithinTheirErrorOfTheShape) {
    const MeshPtr full = GetParam().build();
    int versions = 0;
    // Each mesh holds the error of the next simpler one, so m's own value is compared while its
    // successor is measured.
    for (MeshPtr m = full; m->simpler; m = m->simpler, ++versions) {
        const Mesh& simpler = *m->simpler;
        EXPECT_LT(simpler.indices.size(), m->indices.size());
        EXPECT_EQ(facesWoundInwards(simpler), 0);
        EXPECT_GT(m->simplerError, 0.0f);
        float worst = 0.0f;
        // Measured from the full shape, not from the previous version, so errors that build up
        // along the chain are counted as well. Only the full shape's vertices are sampled.
        for (const Vertex& v : full->vertices) worst = std::max(worst, distanceToSurface(v.position, simpler));
        EXPECT_LE(worst, m->simplerError + 1e-4f) << "version " << versions + 1 << " strays further than it says";
    }
    const std::string name = GetParam().name;
    // These two may have no simpler version; any they do have still pass through the loop above.
    if (name != "box" && name != "disc") {
        EXPECT_GE(versions, 1) << "a round primitive has a simpler version";
    }
}

TEST(Mesh, SameParametersShareOneMeshSoTheyBatch) {
    EXPECT_EQ(meshes::box(), meshes::box());
    EXPECT_EQ(meshes::cylinder(8), meshes::cylinder(8));
    EXPECT_NE(meshes::cylinder(8), meshes::cylinder(16));
    EXPECT_EQ(meshes::roundedBox(0.0f), meshes::box()) << "no rounding is a plain box";
}

TEST(Mesh, CompoundPlacesPartsAndKeepsMirroredPartsFacingOut) {
    const Mat4 lifted = glm::translate(Mat4(1.0f), Vec3(0, 2, 0));
    // Scaling applies first, then the move: the sphere spans x 2.5 to 3.5 and y -1 to 1. The
    // negative x scale reverses the winding, so the compound must turn those triangles back.
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), Vec3(-1, 2, 1));
    // The null part has to be skipped, as the vertex count below allows for just the box and the
    // sphere. The lifted box reaches from y 1.5 to 2.5 and sets the upper bound.
    const MeshPtr m = meshes::compound("figure", {{meshes::box(), lifted}, {meshes::sphere(), mirrored}, {nullptr, Mat4(1.0f)}});
    EXPECT_EQ(m->name, "figure");
    EXPECT_EQ(m->vertices.size(), meshes::box()->vertices.size() + meshes::sphere()->vertices.size());
    EXPECT_NEAR(m->boundsMin.x, -0.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMax.x, 3.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMin.y, -1.0f, 1e-4f);
    EXPECT_NEAR(m->boundsMax.y, 2.5f, 1e-4f);
    EXPECT_EQ(facesWoundInwards(*m), 0);
    // The sphere's uneven scale would change the length of its normals if they weren't normalised
    // again.
    for (const Vertex& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

}  // namespace
