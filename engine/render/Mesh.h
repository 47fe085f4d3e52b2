#pragma once
// Triangle meshes built in code from primitives. A mesh is immutable once built and
// shared between every renderer that draws it, which is what lets draws be batched.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
};

struct Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from outside
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    std::uint32_t gpuId = 0;  // set by the renderer on first use
    // The same shape in fewer triangles, drawn where the difference is under a pixel;
    // null when there is none. simplerError bounds how far its surface lies from the
    // ideal shape, in the mesh's own units.
    MeshPtr simpler;
    float simplerError = 0.0f;
};

// Unit primitives centred on the origin (size 1 along each axis unless told).
namespace meshes {
MeshPtr box();
MeshPtr cylinder(int segments = 16);    // axis along y, height 1, diameter 1
MeshPtr sphere(int rings = 10, int segments = 16);
MeshPtr disc(int segments = 24);        // in the xz plane, facing +y
MeshPtr roundedBox(float radius = 0.15f, int segments = 4);
MeshPtr capsule(int rings = 8, int segments = 16);
MeshPtr cone(int segments = 16);
MeshPtr torus(float tube = 0.25f, int rings = 16, int segments = 12);
// Merges meshes, each with its own local placement, into one (compound models).
struct Part {
    MeshPtr mesh;
    Mat4 placement{1.0f};
};
MeshPtr compound(const std::string& name, const std::vector<Part>& parts);
}  // namespace meshes

}  // namespace engine
