#pragma once
// Meshes the characters are made of beyond the engine's primitives, each built once for
// the whole program so every copy of a character draws with the same meshes and batches.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content {

using engine::Vec3;

// The mesh stored under `key`, built by `build` the first time it is asked for.
engine::MeshPtr sharedMesh(const std::string& key, const std::function<engine::MeshPtr()>& build);
// A placement matrix for compound parts: scaled, turned (Euler degrees), then moved.
engine::Mat4 placed(const Vec3& position, const Vec3& scale, const Vec3& degrees = {});

// A rounded limb hanging along -y from its joint: `length` between the joint centres,
// with ball ends of the limb's width.
engine::MeshPtr limbMesh(float length, float width);
// A cone cut flat at the top: height 1 centred on the origin along y, the given radii
// at the top and bottom.
engine::MeshPtr frustumMesh(float topRadius, float bottomRadius, int segments = 20);
// The top half of a ball of diameter 1, flat side down on y = 0.
engine::MeshPtr domeMesh(int rings = 6, int segments = 18);

}  // namespace content
