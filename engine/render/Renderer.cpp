#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/GlDriverAllocations.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Lighting and fog are worked out per vertex, as phone shaders do: the CPU rasteriser
// then only interpolates one colour per pixel, and for the flat faces this game is
// built from, per-vertex diffuse light is exact.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec2 iExtra;  // emission, fog on
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;  // 0 off, 1 linear, 2 exp, 3 exp squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
out vec4 vColor;

float fogVisibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * d);
    float k = uFogParams.z * d;
    return exp(-k * k);
}

vec3 lit(vec3 base, vec3 n, vec3 v) {
    float diffuse = max(dot(n, uToLight), 0.0);
    float h = max(dot(n, normalize(uToLight + v)), 0.0);
    float h4 = h * h * h * h;
    float specular = diffuse > 0.0 ? 0.12 * h4 * h4 * h4 * h4 : 0.0;
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = 0.18 * edge * edge * edge;
    return base * (uAmbient + uLightColor * diffuse) + uLightColor * specular + rim * (base + uAmbient) * 0.5;
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For rotation times scale, the inverse transpose is the model matrix over scale squared.
    mat3 m = mat3(model);
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (aNormal / scale2));
    vec3 toEye = uEye - world.xyz;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-5);
    vec3 color = mix(lit(iColor.rgb, n, v), iColor.rgb, clamp(iExtra.x, 0.0, 1.0));
    if (uFogMode != 0 && iExtra.y > 0.5) color = mix(uFogColor, color, fogVisibility(distance));
    vColor = vec4(color, iColor.a);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Stretches the 3D view's smaller frame over the whole frame, filtered: one
// screen-filling quad.
constexpr const char* kStretchVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// These must match the layout locations in the vertex shader. A matrix attribute takes one slot
// per column, so the model fills 2 to 5 and the colour starts at 6.
enum AttributeSlot : GLuint { kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kExtra = 7 };

// Material states that need their own draw: see-through (blended, drawn last, far to
// near) and mirrored (negative scale turns the winding round).
enum StateBit : int { kTransparent = 1, kMirrored = 2, kStateCount = 4 };

constexpr float kDetailPixels = 1.0f;  // how far on screen a simpler mesh may stray
constexpr int kSweepInterval = 120;  // frames between checks for meshes nobody holds
constexpr size_t kFlushParts = 8;    // parts a frame's draws are handed over in

// Starts at 1 because a gpuId of 0 marks a mesh that has not been given an id yet. The counter is
// shared by all renderers, so an id names the same mesh in each one's table.
std::uint32_t nextMeshId() {
    static std::uint32_t next = 1;
    return next++;
}

// Clip-space planes of a view-projection matrix, normals pointing inwards.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // glm stores columns, so a row is gathered across them. A point is inside when -w <= x <= w,
    // and row3 + row0 gives x + w, which is 0 or more on the inner side. The planes are not
    // normalised, so they give signs, not distances.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool boxVisible(const std::array<Vec4, 6>& planes, const Vec3& min, const Vec3& max) {
    const Vec3 centre = (min + max) * 0.5f;
    const Vec3 half = (max - min) * 0.5f;
    for (const Vec4& p : planes) {
        const Vec3 n{p};
        // The second dot is the box's reach along the normal, so this tests its innermost corner.
        // For the plane x + 1 >= 0 and a box from x = -3 to -1.5 it gives -2.25 + 0.75 + 1 = -0.5,
        // and the box is culled. A box just outside a frustum corner may still pass, which costs a
        // draw but hides nothing.
        if (glm::dot(n, centre) + glm::dot(glm::abs(n), half) + p.w < 0.0f) return false;
    }
    return true;
}

// The codes are the ones the vertex shader tests in uFogMode. The return after the switch turns
// fog off for a value outside the enum.
int fogModeCode(const RenderSettings& s) {
    if (!s.fog) return 0;
    switch (s.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

void setFrameState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // Keeps the frame's alpha opaque under blending, so screenshots are never see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Whether the window's own framebuffer has a depth buffer (the browser's canvas may).
bool windowHasDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    GLint bits = 0;
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    // A driver that does not answer for framebuffer 0 leaves an error behind: no depth then.
    for (int i = 0; i < 4 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return bits > 0;
}

}  // namespace

// GPU copy of one mesh. The weak reference means that having been drawn does not keep a mesh
// alive. The batch slots count only while pass equals the renderer's passNumber_; collect resets
// them when it differs, which saves clearing every mesh each pass.
struct Renderer::GpuMesh {
    std::weak_ptr<Mesh> source;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    // Batch of each material state in the pass numbered `pass`.
    std::array<int, kStateCount> batch{};
    std::uint64_t pass = 0;

    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// Copied to the GPU as raw bytes, so field order and types must stay in step with
// pointInstanceAttributes: model at byte 0, color at 64, extra at 80, 88 bytes in all.
struct Renderer::Instance {
    Mat4 model;
    Vec4 color;
    Vec2 extra;
};

struct Renderer::Batch {
    GpuMesh* mesh = nullptr;
    int state = 0;
    float farthest = 0.0f;  // orders see-through batches
    float nearest = 0.0f;   // orders opaque batches
    std::vector<Instance> instances;
    std::vector<float> distances;  // camera distance per instance
};

Renderer::Renderer(Window& window) : window_(window), onWindow_(!window.isHeadless()) {}

std::unique_ptr<Renderer> Renderer::create(Window& window, std::string* error) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    std::string reason;
    [[maybe_unused]] const GlDriverAllocations ignored;
    if (renderer->init(reason)) return renderer;
    if (error)
        *error = reason;
    else
        log::error("renderer: " + reason);
    return nullptr;
}

bool Renderer::init(std::string& error) {
    window_.makeCurrent();
    shader_ = Shader::build(kVertexShader, kFragmentShader, error);
    if (!shader_) return false;
    stretch_ = Shader::build(kStretchVertexShader, kStretchFragmentShader, error);
    if (!stretch_) return false;
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    windowDepth_ = windowHasDepth();
    return ensureFrame(window_.frameSize(), error);
}

void Renderer::warmUp(bool stretch) {
    // A box in every material state, into the frame's formats. The vertex array and the
    // framebuffer are made here, so this works on a context that only shares objects.
    [[maybe_unused]] const GlDriverAllocations compiles;
    std::string ignored;
    const auto target = FrameBuffer::create({4, 4}, ignored);
    if (!target) return;
    target->bind();
    setFrameState();
    const MeshPtr box = meshes::box();
    GpuMesh& mesh = *gpuMesh(box);
    ++passNumber_;
    batchCount_ = 0;
    for (int state = 0; state < kStateCount; ++state) {
        Batch& b = batches_[static_cast<size_t>(openBatch(mesh, state))];
        const float alpha = state & kTransparent ? 0.5f : 1.0f;
        const float mirror = state & kMirrored ? -1.0f : 1.0f;
        b.instances.push_back({glm::scale(Mat4(1.0f), Vec3(mirror, 1.0f, 1.0f)), Vec4(1.0f, 1.0f, 1.0f, alpha), Vec2(0.0f)});
        b.distances.push_back(0.0f);
    }
    // Default settings: the scene's own may be being written on another thread meanwhile.
    setSceneUniforms(Mat4(1.0f), Vec3(0.0f, 0.0f, -2.0f), RenderSettings{});
    drawBatches();
    // A window with a depth buffer (the page's canvas) has the scene drawn straight into it,
    // in variants of their own; the canvas is cleared after.
    const auto window = FrameBuffer::window(glm::ivec2(4), true);
    const bool intoWindow = windowDepth_ && onWindow_;
    if (intoWindow) {
        window->bind();
        drawBatches();
    }
    batchCount_ = 0;
    if (stretch) warmUpStretch(*target);
    if (stretch && intoWindow) warmUpStretch(*window);
    if (intoWindow) {
        window->bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glFinish();
    meshes_.erase(box->gpuId);  // uploaded again by the first frame that draws a box
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The stretch of a smaller view, so the first drop of the scale does not wait for it.
// Vertex arrays are not shared between contexts: this one is the warm-up's own.
void Renderer::warmUpStretch(const FrameBuffer& target) {
    std::string ignored;
    const auto scene = FrameBuffer::create({2, 2}, ignored);
    if (!scene) return;
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    target.bindColorOnly();
    stretchOver(*scene, vao);
    glDeleteVertexArrays(1, &vao);
}

Renderer::~Renderer() {
    window_.makeCurrent();
    meshes_.clear();
    sceneFrame_.reset();
    glDeleteVertexArrays(1, &emptyVao_);
    if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
    glDeleteBuffers(1, &instanceBuffer_);
}

glm::ivec2 Renderer::frameSize() const { return frame_ ? frame_->size() : glm::ivec2(0); }

GLuint Renderer::frameBuffer() const { return frame_ ? frame_->id() : 0; }

bool Renderer::ensureFrame(glm::ivec2 size, std::string& error) {
    if (frame_ && frame_->size() == size) return true;
    // The new frame is made before the old one is let go, so a failure leaves the last good frame
    // for capture.
    auto fresh = FrameBuffer::create(size, error);
    if (!fresh) return false;
    frame_ = std::move(fresh);
    return true;
}

void Renderer::render(World& /*world*/) {
    const glm::ivec2 size = window_.frameSize();
    showWhole_ = true;
    parts_.clear();
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    const FrameBuffer* kept = frame_.get();
    std::string error;
    if (!ensureFrame(size, error)) {
        // Once per failure streak: a frame that cannot be made fails the same way each time.
        if (!reportedFrameError_) log::error("renderer: " + error);
        reportedFrameError_ = true;
        return;
    }
    reportedFrameError_ = false;
    if (frame_.get() != kept) kept_ = false;
    drawnOnWindow_ = false;
    if (changesOnly_)
        drawChanges();
    else if (onWindow_ && window_.drawableSize() == size)
        drawOnWindow(size);
    else
        drawFrame(*frame_);
    if (!window_.isHeadless() && !drawnOnWindow_) showOnWindow();
    if (++frameNumber_ % kSweepInterval == 0) dropUnusedMeshes();
    stats_.gpuMeshes = static_cast<int>(meshes_.size());
}

// A whole frame nobody keeps goes straight into the window's framebuffer: no copy of the
// frame after it. The frame stays as it was, drawn again by a capture.
void Renderer::drawOnWindow(glm::ivec2 size) {
    if (!windowFrame_ || windowFrame_->size() != size)
        windowFrame_ = FrameBuffer::window(size, windowDepth_);
    drawFrame(*windowFrame_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawnOnWindow_ = true;
}

void Renderer::drawWholeFramesOnWindow(bool on) { onWindow_ = on; }

void Renderer::drawChangesOnly(bool on) {
    changesOnly_ = on;
    kept_ = false;
}

// The frame kept from the last one, drawn again where this one differs.
void Renderer::drawChanges() {
    const glm::ivec2 size = frame_->size();
    Damage damage;
    if (!kept_ || sceneScale_ != keptScale_) damage.addAll();
    // A smaller 3D view's stretch reads a pixel beyond each side of a changed one.
    const int margin = sceneScale_ < 0.999f ? static_cast<int>(std::ceil(2.0f / sceneScale_)) + 1 : 0;
    sceneChanges_.compare(Camera::active(), size, margin, damage);  // every frame, so each compares with the last
    if (overlay && overlayChanges) overlayChanges(size.x, size.y, damage);
    if (overlay && !overlayChanges) damage.addAll();
    parts_ = damage.parts(size);
    kept_ = true;
    keptScale_ = sceneScale_;
    if (parts_.empty()) {
        stats_ = {};
        stats_.fragmentsPerPixel = lastFragmentsPerPixel_;
        return;
    }
    if (parts_.size() == 1 && parts_.front() == PixelRect{glm::ivec2(0), size})
        drawFrame(*frame_);
    else
        drawParts();
}

// Each part from scratch, within the scissor: the clear, the 3D pass, the overlay. A
// smaller 3D view is drawn again in parts, then stretched and overlaid whole: the CPU
// rasteriser's fast stretch lands on slightly other pixels when cut short, and is cheap.
void Renderer::drawParts() {
    const FrameBuffer& scene = sceneTarget(*frame_);
    const bool scaled = &scene != frame_.get();
    RenderStats sum;
    for (const PixelRect& part : parts_) {
        drawingPart_ = &part;
        if (scaled)
            drawScenePass(*frame_);
        else
            drawFrame(*frame_);
        sum.drawCalls += stats_.drawCalls;
        sum.instances += stats_.instances;
        sum.culled += stats_.culled;
        sum.triangles += stats_.triangles;
    }
    drawingPart_ = nullptr;
    glDisable(GL_SCISSOR_TEST);
    if (scaled) {
        stretchOnto(*frame_, scene);
        drawOverlay(frame_->size());
    }
    sum.fragmentsPerPixel = stats_.fragmentsPerPixel;
    stats_ = sum;
}

void Renderer::setSceneScale(float scale) { sceneScale_ = std::clamp(scale, 0.5f, 1.0f); }

void Renderer::countFragments(bool on) {
#ifdef __EMSCRIPTEN__
    (void)on;  // WebGL2 only answers whether any sample passed
#else
    countFragments_ = on;
#endif
}

void Renderer::drawFrame(const FrameBuffer& target) {
    const FrameBuffer& scene = drawScenePass(target);
    if (&scene == frame_.get() && &target != frame_.get())
        copyOnto(target, scene);
    else if (&scene != &target)
        stretchOnto(target, scene);
    drawOverlay(target.size());
}

// The full-size 3D view, drawn into the frame for a window without a depth buffer, onto it.
void Renderer::copyOnto(const FrameBuffer& target, const FrameBuffer& scene) {
    const glm::ivec2 size = target.size();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.id());
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    target.bind();
}

// The 3D view into the frame, or into the smaller scene frame below full scale; within the
// part being drawn, if any.
const FrameBuffer& Renderer::drawScenePass(const FrameBuffer& target) {
    const FrameBuffer& scene = sceneTarget(target);
    scene.bind();
    setFrameState();
    scissorToPart(scene, target);
    const Vec4 clear = RenderSettings::current().clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stats_ = {};
    beginFragmentCount();
    if (const Camera* camera = Camera::active())
        drawScene(*camera, static_cast<float>(target.size().x) / static_cast<float>(target.size().y), scene.size().y);
    endFragmentCount(scene.size());
    return scene;
}

// The smaller 3D view stretched over the whole frame, into its colour alone: without a depth
// buffer the CPU rasteriser fills screen-aligned textured rectangles row by row, several
// times faster. The overlay then draws at the frame's own pixels.
void Renderer::stretchOnto(const FrameBuffer& target, const FrameBuffer& scene) {
    target.bindColorOnly();
    stretchOver(scene, emptyVao_);
    target.bind();
}

// While a part is drawn: the scissor on it, in the pixels of `drawn`. A smaller 3D view
// draws its share of the part and a pixel round it, all that the stretch reads.
void Renderer::scissorToPart(const FrameBuffer& drawn, const FrameBuffer& target) {
    if (!drawingPart_) return;
    PixelRect p = *drawingPart_;
    if (drawn.size() != target.size()) {
        const glm::vec2 ratio = glm::vec2(drawn.size()) / glm::vec2(target.size());
        p = PixelRect::covering(glm::vec2(p.min) * ratio - 1.0f, glm::vec2(p.max) * ratio + 1.0f).clipped(drawn.size());
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(p.min.x, p.min.y, p.max.x - p.min.x, p.max.y - p.min.y);
}

void Renderer::stretchOver(const FrameBuffer& scene, GLuint emptyVao) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    stretch_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colorTexture());
    glUniform1i(stretch_->uniform("uScene"), 0);
    glBindVertexArray(emptyVao);
    [[maybe_unused]] const GlDriverAllocations compiles;  // its shader variant, on first use
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

// The target itself at full scale (the frame when the target has no depth buffer), else the
// smaller scene frame, made when its size changes.
const FrameBuffer& Renderer::sceneTarget(const FrameBuffer& target) {
    const FrameBuffer& full = target.hasDepth() ? target : *frame_;
    if (sceneScale_ >= 0.999f) return full;
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(target.size()) * sceneScale_)), glm::ivec2(1));
    if (sceneFrame_ && sceneFrame_->size() == size) return *sceneFrame_;
    std::string error;
    auto fresh = FrameBuffer::create(size, error);
    if (!fresh) return full;  // drawn at full scale rather than not at all
    sceneFrame_ = std::move(fresh);
    return *sceneFrame_;
}

// One query in flight: its answer is read at the next frame's start if the driver has it,
// so the count never makes the game thread wait for the rasteriser.
void Renderer::beginFragmentCount() {
#ifndef __EMSCRIPTEN__
    if (!countFragments_ || drawingPart_) return;  // counted over whole frames
    if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
    if (pendingPixels_ > 0.0) {
        GLuint available = 0;
        glGetQueryObjectuiv(fragmentQuery_, GL_QUERY_RESULT_AVAILABLE, &available);
        if (!available) return;
        GLuint64 samples = 0;
        glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &samples);
        lastFragmentsPerPixel_ = static_cast<double>(samples) / pendingPixels_;
        pendingPixels_ = 0.0;
    }
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery_);
    pendingPixels_ = -1.0;  // begun, its pixels set at the end
#endif
}

void Renderer::endFragmentCount(glm::ivec2 size) {
    stats_.fragmentsPerPixel = lastFragmentsPerPixel_;
#ifndef __EMSCRIPTEN__
    if (pendingPixels_ >= 0.0) return;  // no query begun this pass
    glEndQuery(GL_SAMPLES_PASSED);
    pendingPixels_ = static_cast<double>(size.x) * static_cast<double>(size.y);
#else
    (void)size;
#endif
}

void Renderer::drawScene(const Camera& camera, float aspect, int viewHeight) {
    const Mat4 viewProjection = camera.viewProjection(aspect);
    const Vec3 eye = camera.transform().position();
    ++passNumber_;  // batch slots of the previous pass go stale
    // Pixels a length of 1 across the view covers at distance 1.
    const float pixelsAtUnit = 0.5f * static_cast<float>(viewHeight) * camera.projectionMatrix(aspect)[1][1];
    collect(viewProjection, eye, pixelsAtUnit);
    setSceneUniforms(viewProjection, eye, RenderSettings::current());
    drawBatches();
}

void Renderer::collect(const Mat4& viewProjection, const Vec3& eye, float pixelsAtUnit) {
    const auto planes = frustumPlanes(viewProjection);
    batchCount_ = 0;
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->mesh || r->mesh->indices.empty()) continue;
        Vec3 min, max;
        r->viewBounds(min, max);
        if (!boxVisible(planes, min, max)) {
            ++stats_.culled;
            continue;
        }
        const Mat4 model = r->transform().peekLocalToWorld();
        GpuMesh* mesh = gpuMesh(detailFor(r->mesh, model, glm::distance(eye, glm::clamp(eye, min, max)), pixelsAtUnit));
        const bool transparent = r->material.color.a < 0.999f;
        const int state = (transparent ? kTransparent : 0) | (glm::determinant(glm::mat3(model)) < 0.0f ? kMirrored : 0);
        if (mesh->pass != passNumber_) {
            mesh->pass = passNumber_;
            mesh->batch.fill(-1);
        }
        int& slot = mesh->batch[static_cast<size_t>(state)];
        if (slot < 0) slot = openBatch(*mesh, state);
        Batch& batch = batches_[static_cast<size_t>(slot)];
        batch.instances.push_back({model, r->material.color, Vec2(r->material.emission, r->material.fog ? 1.0f : 0.0f)});
        const float d = glm::distance(eye, (min + max) * 0.5f);
        batch.distances.push_back(d);
        batch.farthest = std::max(batch.farthest, d);
        batch.nearest = std::min(batch.nearest, d);
        ++stats_.instances;
    }
}

// The simplest version of the mesh that strays from its shape by at most kDetailPixels
// on screen, for an instance placed by `model` whose nearest point is `distance` away.
const MeshPtr& Renderer::detailFor(const MeshPtr& mesh, const Mat4& model, float distance, float pixelsAtUnit) {
    const glm::mat3 m{model};
    const float scale = std::sqrt(std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])}));
    const float pixelsPerUnit = scale * pixelsAtUnit / std::max(distance, 1e-3f);
    const MeshPtr* chosen = &mesh;
    while ((*chosen)->simpler && (*chosen)->simplerError * pixelsPerUnit <= kDetailPixels) chosen = &(*chosen)->simpler;
    return *chosen;
}

int Renderer::openBatch(GpuMesh& mesh, int state) {
    // Batches are reused frame to frame so their instance lists keep their memory.
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[batchCount_];
    b.mesh = &mesh;
    b.state = state;
    b.farthest = 0.0f;
    b.nearest = std::numeric_limits<float>::max();
    b.instances.clear();
    b.distances.clear();
    return static_cast<int>(batchCount_++);
}

void Renderer::setSceneUniforms(const Mat4& viewProjection, const Vec3& eye, const RenderSettings& s) {
    shader_->use();
    glUniformMatrix4fv(shader_->uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(shader_->uniform("uEye"), 1, &eye[0]);
    // lightDirection is the way light travels and the shader wants the way back, so (0, -1, 0)
    // becomes (0, 1, 0). Normalising a zero vector would give NaN, so that case uses straight up.
    const Vec3 toLight = glm::length(s.lightDirection) > 0.0f ? -glm::normalize(s.lightDirection) : kUp;
    glUniform3fv(shader_->uniform("uToLight"), 1, &toLight[0]);
    glUniform3fv(shader_->uniform("uLightColor"), 1, &s.lightColor[0]);
    glUniform3fv(shader_->uniform("uAmbient"), 1, &s.ambientLight[0]);
    glUniform1i(shader_->uniform("uFogMode"), fogModeCode(s));
    glUniform3fv(shader_->uniform("uFogColor"), 1, &s.fogColor[0]);
    glUniform3f(shader_->uniform("uFogParams"), s.fogStartDistance, s.fogEndDistance, s.fogDensity);
}

namespace {
// Orders a batch's instances by camera distance: far to near for see-through ones, so
// blending layers them correctly; near to far for opaque ones, so the depth test rejects
// hidden pixels before they are shaded.
template <class Instance>
void sortByDistance(std::vector<Instance>& instances, const std::vector<float>& distances, bool farFirst) {
    std::vector<size_t> order(instances.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return farFirst ? distances[a] > distances[b] : distances[a] < distances[b]; });
    std::vector<Instance> sorted;
    sorted.reserve(instances.size());
    for (size_t i : order) sorted.push_back(instances[i]);
    instances.swap(sorted);
}

// The draw call takes no first instance, so these offsets select a batch's place in the shared
// buffer: at 88 bytes each, instance 10 starts at byte 880. The mesh's vertex array and the
// instance buffer must both be bound.
void pointInstanceAttributes(size_t firstByte, GLsizei stride) {
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(firstByte + c * sizeof(Vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(firstByte + sizeof(Mat4)));
    glVertexAttribPointer(kExtra, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(firstByte + sizeof(Mat4) + sizeof(Vec4)));
}
}  // namespace

void Renderer::drawBatches() {
    orderBatches();
    uploadInstances();
    // Handing the frame over in parts lets the CPU rasteriser fill pixels of one part
    // on its worker threads while this thread shades the vertices of the next.
    const size_t flushEvery = std::max<size_t>(upload_.size() / kFlushParts, 1);
    // With 800 instances a flush comes due every 100. Batches are not split, so one of 300 flushes
    // once, when it is done.
    size_t first = 0, nextFlush = flushEvery;
    for (size_t i = 0; i < batchCount_; ++i) {
        drawBatch(batches_[i], first);
        first += batches_[i].instances.size();
        if (first >= nextFlush) {
            glFlush();
            nextFlush += flushEvery;
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
}

void Renderer::orderBatches() {
    // Opaque first, nearest batch first; then see-through, farthest batch first.
    const auto used = batches_.begin() + static_cast<std::ptrdiff_t>(batchCount_);
    std::stable_sort(batches_.begin(), used, [](const Batch& a, const Batch& b) {
        const bool ta = a.state & kTransparent, tb = b.state & kTransparent;
        if (ta != tb) return tb;
        return ta ? a.farthest > b.farthest : a.nearest < b.nearest;
    });
    upload_.clear();
    for (auto b = batches_.begin(); b != used; ++b) {
        sortByDistance(b->instances, b->distances, (b->state & kTransparent) != 0);
        upload_.insert(upload_.end(), b->instances.begin(), b->instances.end());
    }
}

void Renderer::drawBatch(const Batch& b, size_t firstInstance) {
    const bool transparent = b.state & kTransparent;
    glFrontFace(b.state & kMirrored ? GL_CCW : GL_CW);
    if (transparent) glEnable(GL_BLEND);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    glBindVertexArray(b.mesh->vao);
    pointInstanceAttributes(firstInstance * sizeof(Instance), sizeof(Instance));
    [[maybe_unused]] const GlDriverAllocations compiles;  // shader variants are built on first draw
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(b.mesh->indexCount / 3) * static_cast<std::int64_t>(b.instances.size());
}

void Renderer::uploadInstances() {
    // Rewrites one buffer that only ever grows: fresh storage each frame costs the CPU
    // rasteriser an allocation and page faults per frame.
    const size_t bytes = upload_.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) {
        // At least doubling keeps regrowth rare: from 8800 bytes, a need of 8888 gives 17600,
        // while a need of 30000 is taken as it is.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

Renderer::GpuMesh* Renderer::gpuMesh(const MeshPtr& mesh) {
    // The id stays with the mesh after its entry is dropped, so a later draw uploads it again
    // under the same id. While the entry exists, changes to the vertices are not noticed.
    if (mesh->gpuId == 0) mesh->gpuId = nextMeshId();
    auto& slot = meshes_[mesh->gpuId];
    if (slot) return slot.get();
    slot = std::make_unique<GpuMesh>();
    GpuMesh& g = *slot;
    g.source = mesh;
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    glGenVertexArrays(1, &g.vao);
    // The bound vertex array records the attribute setup and the index buffer below. Each
    // glVertexAttribPointer also captures the array buffer bound at that moment, so vbo has to be
    // bound before it.
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Slots 2 to 7 advance once per instance instead of per vertex. Their pointers wait until
    // drawBatch, since they depend on where the batch lies in the instance buffer.
    for (GLuint a = kModel; a <= kExtra; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &g;
}

// Cached primitives stay, because their cache in Mesh.cpp still owns them; a compound goes once
// its last holder does.
void Renderer::dropUnusedMeshes() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->source.expired(); });
}

void Renderer::drawOverlay(glm::ivec2 size) {
    // The overlay gets the target's size, so a 2x capture calls it with doubled numbers.
    // setFrameState restores depth testing and culling for the next frame.
    if (!overlay) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    overlay(size.x, size.y);
}

void Renderer::showOnWindow() {
    // Fits the frame into the drawable, keeping its shape (bars where they differ).
    const glm::ivec2 src = frame_->size();
    const glm::ivec2 dst = window_.drawableSize();
    if (src == dst && changesOnly_ && window_.canShowParts()) {
        showParts();
        return;
    }
    const float scale = std::min(static_cast<float>(dst.x) / src.x, static_cast<float>(dst.y) / src.y);
    const glm::ivec2 fit{static_cast<int>(src.x * scale), static_cast<int>(src.y * scale)};
    const glm::ivec2 at = (dst - fit) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, dst.x, dst.y);
    if (fit != dst) {  // the bars
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->id());
    glBlitFramebuffer(0, 0, src.x, src.y, at.x, at.y, at.x + fit.x, at.y + fit.y, GL_COLOR_BUFFER_BIT,
                      fit == src ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies only the parts drawn again: the window still shows the rest. Copying the whole
// frame to a window costs the CPU rasteriser as much as drawing a screen of pictures.
void Renderer::showParts() {
    showWhole_ = false;
    shownParts_ = parts_;
    if (parts_.empty()) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->id());
    for (const PixelRect& p : parts_)
        glBlitFramebuffer(p.min.x, p.min.y, p.max.x, p.max.y, p.min.x, p.min.y, p.max.x, p.max.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::present() {
    if (showWhole_)
        window_.present();
    else if (!shownParts_.empty())
        window_.presentParts(shownParts_);
}

// The last frame went to the window: draws it into the frame too, as the kept path would
// have. Waits for the window's frame first: the CPU rasteriser, drawing the frame again while
// still copying from it, loses the overlay. Captures are rare.
void Renderer::redrawFrame() {
    glFinish();
    const RenderStats kept = stats_;
    drawFrame(*frame_);
    stats_ = kept;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawnOnWindow_ = false;
}

Image Renderer::capture(int superSize, std::string& error) {
    if (!frame_) {
        error = "no frame has been drawn";
        return {};
    }
    if (superSize <= 1) {
        if (drawnOnWindow_) redrawFrame();
        return frame_->read();
    }
    auto big = FrameBuffer::create(frame_->size() * superSize, error);
    if (!big) {
        error = "cannot capture at " + std::to_string(superSize) + "x: " + error;
        return {};
    }
    const RenderStats kept = stats_;
    drawFrame(*big);
    stats_ = kept;  // the counters describe the frame on screen
    kept_ = false;  // the overlay was laid out at the larger size
    Image image = downsample(big->read(), superSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

bool Renderer::saveScreenshot(const std::string& path, int superSize, std::string* error) {
    std::string reason;
    const Image image = capture(superSize, reason);
    // An empty image means capture failed and reason already says why; the && keeps writePng from
    // running on it.
    if (!image.rgba.empty() && writePng(image, path, reason)) return true;
    reason = "screenshot " + path + ": " + reason;
    if (error)
        *error = reason;
    else
        log::error(reason);
    return false;
}

}  // namespace engine
