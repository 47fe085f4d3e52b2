#pragma once
// Draws a mesh at its object's transform with a colour material.
#include <vector>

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
    ~MeshRenderer() override;

    MeshPtr mesh;
    Material material;
    bool castShadow = true;

    // Axis-aligned box around the mesh as placed in the world.
    void worldBounds(Vec3& min, Vec3& max) const;

    // Every renderer that is enabled on an active object, in no set order: the
    // renderer walks this list instead of the world.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void onEnable() override;
    void onDisable() override;

private:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);
    size_t listIndex_ = kNotListed;
};

}  // namespace engine
