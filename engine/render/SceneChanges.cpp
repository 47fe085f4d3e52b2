#include "engine/render/SceneChanges.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void SceneChanges::compare(const Camera* camera, glm::ivec2 size, int margin, Damage& damage) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const Mat4 viewProjection = camera ? camera->viewProjection(aspect) : Mat4(1.0f);
    const Vec3 eye = camera ? camera->transform().position() : Vec3(0.0f);
    if (!known_ || !sameView(camera, viewProjection, eye, size)) {
        // Everything is drawn again. The renderers are recorded for the next frame unless
        // the view moved the frame before too: a view that moves every frame (a run) then
        // costs no more than this check.
        damage.addAll();
        known_ = true;
        camera_ = camera;
        viewProjection_ = viewProjection;
        eye_ = eye;
        settings_ = RenderSettings::current();
        size_ = size;
        drawn_.clear();
        recorded_ = !moving_;
        moving_ = true;
        if (recorded_) compareRenderers(margin, damage);
        return;
    }
    moving_ = false;
    if (!recorded_) {
        // The first still frame after a moving view: nothing to compare with, so all of it.
        damage.addAll();
        recorded_ = true;
    }
    compareRenderers(margin, damage);
}

bool SceneChanges::sameView(const Camera* camera, const Mat4& viewProjection, const Vec3& eye, glm::ivec2 size) const {
    return camera == camera_ && viewProjection == viewProjection_ && eye == eye_ && size == size_ &&
           RenderSettings::current() == settings_;
}

void SceneChanges::compareRenderers(int margin, Damage& damage) {
    const auto add = [&](const PixelRect& box) { damage.add({box.min - margin, box.max + margin}); };
    next_.clear();
    if (camera_) {
        for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
            if (!r->mesh || r->mesh->indices.empty()) continue;  // the renderer skips these too
            const Mat4 model = r->transform().peekLocalToWorld();
            const auto was = drawn_.find(r);
            if (was != drawn_.end() && was->second.mesh.lock() == r->mesh && was->second.model == model &&
                was->second.material == r->material) {
                next_.emplace(r, was->second);
                drawn_.erase(was);
                continue;
            }
            const Drawn now{r->mesh, model, r->material, screenBox(*r->mesh, model)};
            add(now.box);
            if (was != drawn_.end()) {
                add(was->second.box);
                drawn_.erase(was);
            }
            next_.emplace(r, now);
        }
    }
    for (const auto& [renderer, gone] : drawn_) add(gone.box);  // no longer drawn
    drawn_.swap(next_);
}

// The mesh's bounding box as it lands on the frame; the whole frame when part of it is
// at or behind the eye, where projecting says nothing.
PixelRect SceneChanges::screenBox(const Mesh& mesh, const Mat4& model) const {
    const Mat4 m = viewProjection_ * model;
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x, corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                     corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
        const Vec4 clip = m * Vec4(p, 1.0f);
        if (clip.w <= 1e-5f) return {glm::ivec2(0), size_};
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size_);
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return PixelRect::covering(lo, hi);
}

}  // namespace engine
