#pragma once
// Draws a mesh at its object's transform with a colour material.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Material {
    Vec4 color{1.0f};
    float emission = 0.0f;   // 0 lit normally, 1 ignores lighting (glowing pickups)
    bool fog = true;         // whether scene fog applies
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, Material material) : mesh(std::move(mesh)), material(material) {}

    MeshPtr mesh;
    Material material;
    bool castShadow = true;
};

}  // namespace engine
