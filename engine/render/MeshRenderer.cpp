#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<MeshRenderer*>& listed() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

MeshRenderer::~MeshRenderer() { onDisable(); }

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return listed(); }

void MeshRenderer::onEnable() {
    if (listIndex_ != kNotListed) return;
    listIndex_ = listed().size();
    listed().push_back(this);
}

void MeshRenderer::onDisable() {
    if (listIndex_ == kNotListed) return;
    // Swap with the last entry so removal stays constant time.
    auto& all = listed();
    all[listIndex_] = all.back();
    all[listIndex_]->listIndex_ = listIndex_;
    all.pop_back();
    listIndex_ = kNotListed;
}

void MeshRenderer::worldBounds(Vec3& min, Vec3& max) const {
    // Transforms the local box by centre and absolute extents, which bounds every rotation.
    const Mat4& m = transform().localToWorld();
    if (!mesh) {
        min = max = Vec3(m[3]);
        return;
    }
    const Vec3 centre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    const Vec3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
    const Vec3 worldCentre = Vec3(m * Vec4(centre, 1.0f));
    const glm::mat3 abs{glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2]))};
    const Vec3 worldHalf = abs * half;
    min = worldCentre - worldHalf;
    max = worldCentre + worldHalf;
}

}  // namespace engine
