#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// The coarsest round shapes a simpler version may have: below these a sphere or a
// cylinder no longer reads as round even when small.
constexpr int kLeastSides = 6;
constexpr int kLeastRings = 4;

std::uint32_t addVertex(Mesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds a triangle wound clockwise seen from the side its vertex normals face, which
// keeps every builder free of winding bookkeeping. Degenerate triangles (at poles and
// apexes) are dropped.
void addTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The squared length is compared, so 1e-14 means a cross product of length 1e-7. Corners that
    // rounding leaves a hair apart, as at a sphere's bottom pole where sin(kPi) is not quite zero,
    // still count as one point.
    if (glm::dot(face, face) < 1e-14f) return;
    // In our left-handed world cross(b - a, c - a) points out of a clockwise face.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners go round the edge in order, in either direction, since winding is settled per triangle.
// Where two neighbouring corners coincide, one half vanishes and the other still closes the
// surface.
void addQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(mesh, a, b, c);
    addTriangle(mesh, a, c, d);
}

// Joins row r to row r + 1 of a grid stored row by row, `columns` vertices a row.
void stitchRows(Mesh& mesh, std::uint32_t first, int rows, int columns) {
    // Rows and columns count vertices. With 2 rows of 17 starting at 0, the first quad joins 0, 1,
    // 18 and 17. Nothing wraps round, so a closed shape has to repeat its first column at the end.
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const auto at = [&](int rr, int cc) { return first + static_cast<std::uint32_t>(rr * columns + cc); };
            addQuad(mesh, at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
        }
}

MeshPtr finish(MeshPtr mesh) {
    if (mesh->vertices.empty()) return mesh;
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies to one side of it.
    mesh->boundsMin = mesh->boundsMax = mesh->vertices.front().position;
    for (const Vertex& v : mesh->vertices) {
        mesh->boundsMin = glm::min(mesh->boundsMin, v.position);
        mesh->boundsMax = glm::max(mesh->boundsMax, v.position);
    }
    return mesh;
}

MeshPtr newMesh(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    return mesh;
}

// Primitives with the same parameters are one shared mesh, so they batch together. The
// renderer's start-up asks for one while the world is being built on another thread; a
// primitive's build asks for its simpler version while the lock is held.
template <class Build>
MeshPtr cached(const std::string& key, Build build) {
    static std::recursive_mutex lock;
    const std::lock_guard hold(lock);
    static std::map<std::string, MeshPtr> cache;
    MeshPtr& slot = cache[key];
    if (!slot) slot = finish(build(newMesh(key)));
    return slot;
}

std::string keyOf(const char* kind, std::initializer_list<float> params) {
    std::string key = kind;
    // std::to_string prints six decimals: 16 segments give cylinder_16.000000, and radii that
    // agree to six decimals share a mesh.
    for (float p : params) {
        key += '_';
        key += std::to_string(p);
    }
    return key;
}

// How far a circle of radius r strays from its polygon of `segments` sides. Where a
// surface is round two ways, the gaps of both add up at a cell's middle.
float chordGap(float r, int segments) { return r * (1.0f - std::cos(kPi / static_cast<float>(segments))); }

void giveSimpler(Mesh& mesh, MeshPtr simpler, float error) {
    if (simpler->indices.size() >= mesh.indices.size()) return;
    mesh.simpler = std::move(simpler);
    mesh.simplerError = error;
}

// Coarser steps of a round shape: half as many, but never below `least` nor above `count`.
int coarser(int count, int least) { return std::min(count, std::max(count / 2, least)); }

// A ring of vertices at height y, radius r, with the normal each angle gets from `normal`.
template <class Normal>
void addRing(Mesh& mesh, float y, float r, int segments, Normal normal) {
    // Runs to s == segments inclusive, so the last vertex lies on the first and stitchRows can
    // close the ring: 16 segments give 17 vertices, 22.5 degrees apart.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        addVertex(mesh, Vec3(dir.x * r, y, dir.z * r), normal(dir));
    }
}

void addCap(Mesh& mesh, float y, float r, int segments, float facing) {
    const Vec3 n{0.0f, facing, 0.0f};
    const std::uint32_t centre = addVertex(mesh, Vec3(0.0f, y, 0.0f), n);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    addRing(mesh, y, r, segments, [&](const Vec3&) { return n; });
    for (int s = 0; s < segments; ++s)
        addTriangle(mesh, centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s + 1));
}

// Latitude rows of a sphere of radius r, from phi0 to phi1 (0 = top pole), centred at yOffset.
void addLatitudes(Mesh& mesh, float r, float yOffset, float phi0, float phi1, int rows, int segments) {
    for (int i = 0; i <= rows; ++i) {
        // Both ends are included, giving rows + 1 rings. At a pole the ring shrinks to a point but
        // keeps its segments + 1 vertices, so the grid stays regular and addTriangle drops the
        // collapsed halves.
        const float phi = phi0 + (phi1 - phi0) * static_cast<float>(i) / static_cast<float>(rows);
        const float ringR = r * std::sin(phi);
        const float y = yOffset + r * std::cos(phi);
        addRing(mesh, y, ringR, segments, [&](const Vec3& dir) {
            return glm::normalize(Vec3(dir.x * std::sin(phi), std::cos(phi), dir.z * std::sin(phi)));
        });
    }
}

// Face grid coordinates of a rounded box: the flat middle, then `segments` steps across
// each rounded edge, spaced so the steps are even in angle.
std::vector<float> roundedSteps(float radius, int segments) {
    // With radius 0.15 and 4 segments, inner is 0.35 and the upper half runs 0.35, 0.380, 0.412,
    // 0.450, 0.5; the lower half mirrors it. At radius 0.5 both middle values are 0, and the strip
    // between them is dropped as degenerate.
    const float inner = 0.5f - radius;
    std::vector<float> steps;
    for (int i = segments; i >= 0; --i)
        steps.push_back(-inner - radius * std::tan(static_cast<float>(i) / static_cast<float>(segments) * kPi / 4));
    for (int i = 0; i <= segments; ++i)
        steps.push_back(inner + radius * std::tan(static_cast<float>(i) / static_cast<float>(segments) * kPi / 4));
    return steps;
}

void addRoundedFace(Mesh& mesh, const Vec3& normal, const Vec3& u, const Vec3& v, float radius,
                    const std::vector<float>& steps) {
    const float inner = 0.5f - radius;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (float sv : steps)
        for (float su : steps) {
            const Vec3 onCube = normal * 0.5f + u * su + v * sv;
            // The surface lies radius away from the nearest point of an inner box. At a corner
            // with radius 0.15, (0.5, 0.5, 0.5) clamps to 0.35 on each axis and ends at about
            // 0.437. onCube is at least radius away from core, so normalize works as long as
            // radius is above 0.
            const Vec3 core = glm::clamp(onCube, Vec3(-inner), Vec3(inner));
            const Vec3 n = glm::normalize(onCube - core);
            addVertex(mesh, core + n * radius, n);
        }
    const int count = static_cast<int>(steps.size());
    stitchRows(mesh, first, count, count);
}

}  // namespace

namespace meshes {

MeshPtr box() {
    return cached("box", [](MeshPtr m) {
        const Vec3 axes[3] = {kRight, kUp, kForward};
        for (int a = 0; a < 3; ++a)
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 n = axes[a] * side;
                const Vec3 u = axes[(a + 1) % 3] * 0.5f;
                const Vec3 v = axes[(a + 2) % 3] * 0.5f;
                const Vec3 c = n * 0.5f;
                // C++ leaves the order of argument evaluation open, so the four vertices may be
                // stored in any order, but each index still names its own corner.
                addQuad(*m, addVertex(*m, c - u - v, n), addVertex(*m, c + u - v, n), addVertex(*m, c + u + v, n),
                        addVertex(*m, c - u + v, n));
            }
        return m;
    });
}

MeshPtr cylinder(int segments) {
    segments = std::max(segments, 3);
    return cached(keyOf("cylinder", {float(segments)}), [segments](MeshPtr m) {
        const auto side = [](const Vec3& dir) { return dir; };
        addRing(*m, -0.5f, 0.5f, segments, side);
        addRing(*m, 0.5f, 0.5f, segments, side);
        stitchRows(*m, 0, 2, segments + 1);
        addCap(*m, 0.5f, 0.5f, segments, 1.0f);
        addCap(*m, -0.5f, 0.5f, segments, -1.0f);
        if (const int fewer = coarser(segments, kLeastSides); fewer < segments)
            giveSimpler(*m, cylinder(fewer), chordGap(0.5f, fewer));
        return m;
    });
}

MeshPtr sphere(int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    return cached(keyOf("sphere", {float(rings), float(segments)}), [=](MeshPtr m) {
        addLatitudes(*m, 0.5f, 0.0f, 0.0f, kPi, rings, segments);
        stitchRows(*m, 0, rings + 1, segments + 1);
        const int fewerRings = coarser(rings, kLeastRings);
        const int fewerSides = coarser(segments, kLeastSides);
        if (fewerRings < rings || fewerSides < segments)
            giveSimpler(*m, sphere(fewerRings, fewerSides), chordGap(0.5f, fewerSides) + chordGap(0.5f, 2 * fewerRings));
        return m;
    });
}

MeshPtr disc(int segments) {
    segments = std::max(segments, 3);
    return cached(keyOf("disc", {float(segments)}), [segments](MeshPtr m) {
        addCap(*m, 0.0f, 0.5f, segments, 1.0f);
        return m;
    });
}

MeshPtr roundedBox(float radius, int segments) {
    radius = std::clamp(radius, 0.0f, 0.5f);
    segments = std::max(segments, 1);
    if (radius <= 0.0f) return box();
    return cached(keyOf("roundedBox", {radius, float(segments)}), [=](MeshPtr m) {
        const std::vector<float> steps = roundedSteps(radius, segments);
        const Vec3 axes[3] = {kRight, kUp, kForward};
        for (int a = 0; a < 3; ++a)
            for (float side : {-1.0f, 1.0f})
                addRoundedFace(*m, axes[a] * side, axes[(a + 1) % 3], axes[(a + 2) % 3], radius, steps);
        // Each rounded edge turns a quarter circle in 2 * segments steps; a corner, where
        // two roundings meet, strays up to twice as far.
        if (const int fewer = coarser(segments, 1); fewer < segments)
            giveSimpler(*m, roundedBox(radius, fewer), 2.0f * chordGap(radius, 8 * fewer));
        return m;
    });
}

MeshPtr capsule(int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    return cached(keyOf("capsule", {float(rings), float(segments)}), [=](MeshPtr m) {
        // Two hemispheres of radius 0.25, 0.5 apart: height 1, diameter 0.5.
        const int half = std::max(rings / 2, 1);
        addLatitudes(*m, 0.25f, 0.25f, 0.0f, kPi / 2, half, segments);
        addLatitudes(*m, 0.25f, -0.25f, kPi / 2, kPi, half, segments);
        stitchRows(*m, 0, 2 * (half + 1), segments + 1);
        const int fewerRings = coarser(rings, kLeastRings);
        const int fewerSides = coarser(segments, kLeastSides);
        if (fewerRings < rings || fewerSides < segments)
            giveSimpler(*m, capsule(fewerRings, fewerSides),
                        chordGap(0.25f, fewerSides) + chordGap(0.25f, 4 * std::max(fewerRings / 2, 1)));
        return m;
    });
}

MeshPtr cone(int segments) {
    segments = std::max(segments, 3);
    return cached(keyOf("cone", {float(segments)}), [segments](MeshPtr m) {
        // Radius 0.5 over height 1: the side normal leans up by atan(0.5).
        const auto slope = [](const Vec3& dir) { return glm::normalize(Vec3(dir.x, 0.5f, dir.z)); };
        addRing(*m, -0.5f, 0.5f, segments, slope);
        addRing(*m, 0.5f, 0.0f, segments, slope);
        stitchRows(*m, 0, 2, segments + 1);
        addCap(*m, -0.5f, 0.5f, segments, -1.0f);
        if (const int fewer = coarser(segments, kLeastSides); fewer < segments)
            giveSimpler(*m, cone(fewer), chordGap(0.5f, fewer));
        return m;
    });
}

MeshPtr torus(float tube, int rings, int segments) {
    tube = std::clamp(tube, 0.01f, 0.5f);
    rings = std::max(rings, 3);
    segments = std::max(segments, 3);
    return cached(keyOf("torus", {tube, float(rings), float(segments)}), [=](MeshPtr m) {
        // Outer diameter 1 in the xz plane; `tube` is the thickness of the ring.
        const float r = tube * 0.5f;
        const float centre = 0.5f - r;
        for (int i = 0; i <= rings; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(rings);
            const Vec3 out{std::cos(a), 0.0f, std::sin(a)};
            for (int j = 0; j <= segments; ++j) {
                const float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
                const Vec3 n = out * std::cos(b) + kUp * std::sin(b);
                addVertex(*m, out * centre + n * r, n);
            }
        }
        stitchRows(*m, 0, rings + 1, segments + 1);
        const int fewerRings = coarser(rings, kLeastSides);
        const int fewerSides = coarser(segments, kLeastRings);
        if (fewerRings < rings || fewerSides < segments)
            giveSimpler(*m, torus(tube, fewerRings, fewerSides), chordGap(0.5f, fewerRings) + chordGap(r, fewerSides));
        return m;
    });
}

MeshPtr compound(const std::string& name, const std::vector<Part>& parts) {
    MeshPtr m = newMesh(name);
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        // Normals need the inverse transpose, or an unevenly stretched part would tilt them off
        // its surface. The placement must be invertible.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.placement)));
        const bool mirrored = glm::determinant(glm::mat3(part.placement)) < 0.0f;
        // Taken before this part's vertices go in: after a 24-vertex box, the next part's index 0
        // becomes 24.
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (const Vertex& v : part.mesh->vertices)
            m->vertices.push_back({Vec3(part.placement * Vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal)});
        const auto& idx = part.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            // A mirroring placement turns clockwise faces anticlockwise: swap two corners back.
            const std::uint32_t b = idx[i + (mirrored ? 2 : 1)], c = idx[i + (mirrored ? 1 : 2)];
            m->indices.insert(m->indices.end(), {base + idx[i], base + b, base + c});
        }
    }
    return finish(m);
}

}  // namespace meshes
}  // namespace engine
