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

namespace {

// Transforms the local box by centre and absolute extents, which bounds every rotation.
void boundsOf(const Mesh* mesh, const Mat4& m, Vec3& min, Vec3& max) {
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

}  // namespace

void MeshRenderer::worldBounds(Vec3& min, Vec3& max) const { boundsOf(mesh.get(), transform().localToWorld(), min, max); }

void MeshRenderer::viewBounds(Vec3& min, Vec3& max) const {
    const Transform& t = transform();
    if (t.stale() && !settleIfStill(t)) {
        min = viewMin_;
        max = viewMax_;
        return;
    }
    if (!viewKept_ || viewVersion_ != t.lastWorldVersion() || viewMesh_ != mesh.get()) {
        boundsOf(mesh.get(), t.localToWorld(), viewMin_, viewMax_);
        viewKept_ = true;
        viewVersion_ = t.lastWorldVersion();
        viewMesh_ = mesh.get();
    }
    min = viewMin_;
    max = viewMax_;
}

bool MeshRenderer::settleIfStill(const Transform& t) const {
    // Something moving every frame is looked at without being worked out, so its next
    // move stays cheap; something that has stood still for a while is worked out once
    // and then culled from the kept box.
    constexpr int kStillFrames = 30;
    Vec3 lo, hi;
    boundsOf(mesh.get(), t.peekLocalToWorld(), lo, hi);
    stillFrames_ = lo == viewMin_ && hi == viewMax_ && viewMesh_ == mesh.get() ? stillFrames_ + 1 : 0;
    viewMin_ = lo;
    viewMax_ = hi;
    viewMesh_ = mesh.get();
    viewKept_ = false;
    return stillFrames_ >= kStillFrames;
}

}  // namespace engine
