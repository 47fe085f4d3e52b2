#pragma once
// Finds where the 3D view changed since the last frame it looked at: the screen boxes,
// old and new, of each mesh renderer that moved, changed or came and went. A change of
// camera, lighting, fog, background or frame size changes the whole view; so does the
// first look.
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/core/Math.h"
#include "engine/render/Damage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;

class SceneChanges {
public:
    // This frame's view from `camera` (null: none) on a frame of `size`; adds what changed,
    // each box widened by `margin` pixels.
    void compare(const Camera* camera, glm::ivec2 size, int margin, Damage& damage);

private:
    struct Drawn {
        std::weak_ptr<const Mesh> mesh;  // a freed mesh's address may be used again
        Mat4 model{1.0f};
        Material material;
        PixelRect box;  // on the frame, as last drawn
    };

    bool sameView(const Camera* camera, const Mat4& viewProjection, const Vec3& eye, glm::ivec2 size) const;
    void compareRenderers(int margin, Damage& damage);
    PixelRect screenBox(const Mesh& mesh, const Mat4& model) const;

    bool known_ = false;
    bool recorded_ = false;  // drawn_ holds the renderers as this view last drew them
    bool moving_ = false;    // the last compare found the view changed
    const Camera* camera_ = nullptr;
    Mat4 viewProjection_{1.0f};
    Vec3 eye_{0.0f};
    RenderSettings settings_;
    glm::ivec2 size_{0};
    std::unordered_map<const MeshRenderer*, Drawn> drawn_, next_;
};

}  // namespace engine
