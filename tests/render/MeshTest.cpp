/*
 * Checks the built-in mesh shapes for size, normals and winding, then the sharing of equal meshes
 * and the joining of several into one. The shape checks run once for each Primitive in the table,
 * which pairs a builder with its expected bounds; facesWoundInwards() serves both these and the
 * compound test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

namespace {

using namespace engine;

struct Primitive {
    const char* name;
    std::function<MeshPtr()> build;
    Vec3 min, max;
};

// GoogleTest finds this by argument type and prints the name in failures instead of raw bytes.
void PrintTo(const Primitive& p, std::ostream* os) { *os << p.name; }

class Primitives : public ::testing::TestWithParam<Primitive> {};

// Every face must be wound clockwise seen from where its normals point: in our
// left-handed space that makes cross(b - a, c - a) agree with the vertex normals.
int facesWoundInwards(const Mesh& m) {
    int wrong = 0;
    // Adding to i rather than subtracting from the unsigned size keeps an empty mesh from wrapping
    // round.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has a zero cross product and so counts as wrong too. For a =
        // (0,0,0), b = (0,0,1), c = (1,0,0) the product is (0,1,0), which agrees with normals
        // pointing up.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
    }
    return wrong;
}

TEST_P(Primitives, FitTheirBoundsWithUnitNormalsAndOutwardFaces) {
    const MeshPtr m = GetParam().build();
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    // A fatal check, because facesWoundInwards() below uses the indices without testing them.
    for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
    for (const Vertex& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_EQ(facesWoundInwards(*m), 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(m->boundsMin[axis], GetParam().min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(m->boundsMax[axis], GetParam().max[axis], 1e-4f) << "axis " << axis;
    }
}

// Has to stay above the table, which copies it while the file's globals are initialised in order.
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

TEST(Mesh, SameParametersShareOneMeshSoTheyBatch) {
    // Comparing the pointers tests for the same mesh object, not for equal contents.
    EXPECT_EQ(meshes::box(), meshes::box());
    EXPECT_EQ(meshes::cylinder(8), meshes::cylinder(8));
    EXPECT_NE(meshes::cylinder(8), meshes::cylinder(16));
    EXPECT_EQ(meshes::roundedBox(0.0f), meshes::box()) << "no rounding is a plain box";
}

TEST(Mesh, CompoundPlacesPartsAndKeepsMirroredPartsFacingOut) {
    const Mat4 lifted = glm::translate(Mat4(1.0f), Vec3(0, 2, 0));
    // The scale acts before the move: the sphere spans 3 - 0.5 to 3 + 0.5 in x and -1 to 1 in y.
    // The negative x factor reverses its winding, which the compound has to turn back.
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), Vec3(-1, 2, 1));
    // The null part adds nothing, so the vertex count below is the sum of the other two.
    const MeshPtr m = meshes::compound("figure", {{meshes::box(), lifted}, {meshes::sphere(), mirrored}, {nullptr, Mat4(1.0f)}});
    EXPECT_EQ(m->name, "figure");
    EXPECT_EQ(m->vertices.size(), meshes::box()->vertices.size() + meshes::sphere()->vertices.size());
    EXPECT_NEAR(m->boundsMin.x, -0.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMax.x, 3.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMin.y, -1.0f, 1e-4f);
    EXPECT_NEAR(m->boundsMax.y, 2.5f, 1e-4f);
    EXPECT_EQ(facesWoundInwards(*m), 0);
    // Stretching y by 2 would change the length of the sphere's normals unless they are normalised
    // again.
    for (const Vertex& v : m->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

}  // namespace
