/*
 * Builds limbs, cut cones and domes procedurally and keeps one copy of each by name, so asking
 * again with the same key returns the same mesh. The public builders make a key from their
 * parameters and hand sharedMesh a function that runs only on a miss. Limbs are compounds of
 * engine primitives, while the frustum and dome write their own vertices through addVertex,
 * addTriangle and addDisc.
 */
#include "content/characters/CharacterMeshes.h"

#include <cmath>
#include <map>

namespace content {

using engine::MeshPtr;
namespace meshes = engine::meshes;

engine::Mat4 placed(const Vec3& position, const Vec3& scale, const Vec3& degrees) {
    // The product acts right to left, so scaling follows the part's own axes and a later tilt
    // cannot shear it.
    return glm::translate(engine::Mat4(1.0f), position) * glm::mat4_cast(engine::eulerDegrees(degrees)) *
           glm::scale(engine::Mat4(1.0f), scale);
}

MeshPtr sharedMesh(const std::string& key, const std::function<MeshPtr()>& build) {
    static std::map<std::string, MeshPtr> cache;
    // A build may itself call sharedMesh, as the cap does through domeMesh. The reference survives
    // because inserting into a std::map never moves existing entries.
    MeshPtr& slot = cache[key];
    // A build that returned null is tried again on the next request.
    if (!slot) slot = build();
    return slot;
}

MeshPtr limbMesh(float length, float width) {
    // std::to_string keeps six decimals, so sizes that differ by less than that share one mesh.
    const std::string key = "limb_" + std::to_string(length) + "_" + std::to_string(width);
    return sharedMesh(key, [&] {
        return meshes::compound(key, {{meshes::cylinder(14), placed({0, -length / 2, 0}, {width, length, width})},
                                      {meshes::sphere(8, 14), placed({0, 0, 0}, Vec3(width))},
                                      {meshes::sphere(8, 14), placed({0, -length, 0}, Vec3(width))}});
    });
}

namespace {

std::uint32_t addVertex(engine::Mesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Wound clockwise seen from where the normals point, as the renderer expects.
void addTriangle(engine::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.vertices;
    // Corners may come in either order: the cross product is compared with the summed normals and
    // two corners swap if they disagree.
    const Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void addDisc(engine::Mesh& mesh, float y, float radius, int segments, float facing) {
    const Vec3 n{0, facing, 0};
    const std::uint32_t centre = addVertex(mesh, {0, y, 0}, n);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        // Rim vertices are the disc's own, since sharing them with the side would round off the
        // hard edge.
        const std::uint32_t p = addVertex(mesh, {radius * std::cos(a0), y, radius * std::sin(a0)}, n);
        const std::uint32_t q = addVertex(mesh, {radius * std::cos(a1), y, radius * std::sin(a1)}, n);
        addTriangle(mesh, centre, p, q);
    }
}

}  // namespace

MeshPtr frustumMesh(float topRadius, float bottomRadius, int segments) {
    const std::string key = "frustum_" + std::to_string(topRadius) + "_" + std::to_string(bottomRadius) + "_" +
                            std::to_string(segments);
    return sharedMesh(key, [&] {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = key;
        // The side leans out by the difference of the radii over the unit height.
        const float slope = bottomRadius - topRadius;
        // The last column repeats the first, so the triangles below need no wrap-around.
        for (int i = 0; i <= segments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            const Vec3 dir{std::cos(a), 0, std::sin(a)};
            const Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
            addVertex(*mesh, dir * topRadius + Vec3(0, 0.5f, 0), n);
            addVertex(*mesh, dir * bottomRadius - Vec3(0, 0.5f, 0), n);
        }
        for (int i = 0; i < segments; ++i) {
            // Even indices are top, odd are bottom. This relies on the side being the first thing
            // in the mesh; with 20 segments it fills indices 0 to 41.
            const auto top = static_cast<std::uint32_t>(2 * i);
            addTriangle(*mesh, top, top + 1, top + 3);
            addTriangle(*mesh, top, top + 3, top + 2);
        }
        addDisc(*mesh, 0.5f, topRadius, segments, 1.0f);
        addDisc(*mesh, -0.5f, bottomRadius, segments, -1.0f);
        const float r = std::max(topRadius, bottomRadius);
        mesh->boundsMin = {-r, -0.5f, -r};
        mesh->boundsMax = {r, 0.5f, r};
        return mesh;
    });
}

MeshPtr domeMesh(int rings, int segments) {
    const std::string key = "dome_" + std::to_string(rings) + "_" + std::to_string(segments);
    return sharedMesh(key, [&] {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = key;
        const int columns = segments + 1;
        for (int i = 0; i <= rings; ++i) {
            const float phi = 1.5707963f * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the top
            for (int j = 0; j <= segments; ++j) {
                const float a = 6.2831853f * static_cast<float>(j) / static_cast<float>(segments);
                const Vec3 n{std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
                addVertex(*mesh, n * 0.5f, n);
            }
        }
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                const auto at = [&](int r, int c) { return static_cast<std::uint32_t>(r * columns + c); };
                // The whole first row sits at the pole, where this triangle would have no area.
                if (i > 0) addTriangle(*mesh, at(i, j), at(i, j + 1), at(i + 1, j + 1));
                addTriangle(*mesh, at(i, j), at(i + 1, j + 1), at(i + 1, j));
            }
        addDisc(*mesh, 0.0f, 0.5f, segments, -1.0f);
        mesh->boundsMin = {-0.5f, 0.0f, -0.5f};
        mesh->boundsMax = {0.5f, 0.5f, 0.5f};
        return mesh;
    });
}

}  // namespace content
