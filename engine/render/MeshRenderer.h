#pragma once
// Draws a mesh at its object's transform with a colour material.
#include <cstdint>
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
    // The same box for drawing, once a frame: kept while the transform has not moved; a
    // stale transform is looked at without being worked out (peekLocalToWorld) until it
    // has stood still for a while.
    void viewBounds(Vec3& min, Vec3& max) const;

    // Every renderer that is enabled on an active object, in no set order: the
    // renderer walks this list instead of the world.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void onEnable() override;
    void onDisable() override;

private:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);
    size_t listIndex_ = kNotListed;
    // viewBounds' box; kept (good while the transform is fresh at this version with this
    // mesh) or last peeked.
    mutable Vec3 viewMin_{0.0f}, viewMax_{0.0f};
    mutable const Mesh* viewMesh_ = nullptr;
    mutable std::uint32_t viewVersion_ = 0;
    mutable bool viewKept_ = false;
    mutable int stillFrames_ = 0;
    // Peeks at a stale transform; true once it has stood still long enough to be worked out.
    bool settleIfStill(const Transform& transform) const;
};

}  // namespace engine
