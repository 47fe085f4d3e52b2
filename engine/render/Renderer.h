#pragma once
// Draws the world from the active camera into an offscreen frame, then shows that frame
// on the window (headless runs only keep it); frames drawn whole and not kept go straight
// into the window's own framebuffer. Mesh renderers are batched by mesh and
// material state and drawn instanced, after a frustum test against each one's bounds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Damage.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneChanges.h"
#include "engine/render/Shader.h"

namespace engine {

class Camera;
struct RenderSettings;
class Window;
class World;

struct RenderStats {
    int drawCalls = 0;  // instanced draws of the 3D pass
    int instances = 0;  // mesh renderers drawn
    int culled = 0;     // mesh renderers outside the camera's view
    int gpuMeshes = 0;  // meshes uploaded and still held by someone
    std::int64_t triangles = 0;  // triangles handed to the 3D pass
    // Fragments that passed the depth test per pixel of the 3D view, from an occlusion
    // query read a frame late; negative while unknown (no query, or none answered yet).
    double fragmentsPerPixel = -1.0;
};

class Renderer {
public:
    // Needs the window's context current. Null with the reason in *error (or the error
    // log) when the GL resources cannot be made.
    static std::unique_ptr<Renderer> create(Window& window, std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame at the window's frame size: the 3D pass, then the overlay, then a
    // copy to the window unless headless. Call present() afterwards.
    // The world's mesh renderers and cameras register themselves, so it is not searched.
    void render(World& world);
    // Shows the frame: only the parts drawn again where the window can show parts, else
    // all of it (a swap; headless, waits for the frame to be done).
    void present();

    // Keeps each frame and draws again only the parts that changed since the last one,
    // pixel for pixel what drawing all of it gives: the screen boxes of the mesh renderers
    // that moved or changed, and what overlayChanges reports. All of it on a new or resized
    // frame, a changed camera, lighting, background or 3D view scale, and after a capture.
    // Needs overlayChanges when there is an overlay.
    void drawChangesOnly(bool on);
    // Frames drawn whole (not drawing changes only) go straight into the window's own
    // framebuffer, with no copy after; a capture draws the frame again for itself. On by
    // default for windows that show frames, off headless (where it draws into the hidden
    // window's own framebuffer).
    void drawWholeFramesOnWindow(bool on);
    // Adds where this frame's overlay will draw differently from the last frame's.
    std::function<void(int width, int height, Damage& damage)> overlayChanges;
    // While the overlay is drawn for one part of the frame: that part (scissor on); else null.
    const PixelRect* drawingPart() const { return drawingPart_; }
    // The parts the last render() drew: none when nothing changed, one the frame's size
    // when it drew all of it.
    const std::vector<PixelRect>& drawnParts() const { return parts_; }

    // The driver builds a shader variant the first time a draw uses a state: this draws
    // every material state once, into a scratch frame, so no frame in play pays for it.
    // On the current context, which may be another one sharing objects with the window's
    // (the driver's shader cache then hands the variants over), while nothing else uses
    // this renderer. `stretch` adds the stretch of a smaller 3D view, for runs whose scale
    // may go below full.
    void warmUp(bool stretch = true);

    // Screen-space pass after the 3D pass, with the frame (or the window's framebuffer)
    // bound, depth test off and alpha blending on; given the frame's size in pixels. Must
    // leave the framebuffer binding as it is.
    std::function<void(int width, int height)> overlay;

    const RenderStats& stats() const { return stats_; }
    // The 3D view's scale of the frame (0.5 to 1.0): below 1 the scene draws into a
    // smaller target that is stretched over the frame, while the overlay keeps every pixel.
    void setSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }
    // Counts the 3D pass's fragments (RenderStats::fragmentsPerPixel) where the driver can.
    void countFragments(bool on);
    glm::ivec2 frameSize() const;
    GLuint frameBuffer() const;

    // The last frame drawn; with superSize k > 1 the scene and overlay are drawn again
    // at k times the size and averaged down to the frame size (anti-aliased).
    // Empty image with the reason in `error` on failure.
    Image capture(int superSize, std::string& error);
    // capture() written as a PNG; false with the reason in *error (or the error log).
    bool saveScreenshot(const std::string& path, int superSize = 1, std::string* error = nullptr);

private:
    struct GpuMesh;
    struct Instance;
    struct Batch;

    explicit Renderer(Window& window);
    bool init(std::string& error);
    bool ensureFrame(glm::ivec2 size, std::string& error);
    void drawFrame(const FrameBuffer& target);
    void drawOnWindow(glm::ivec2 size);
    void redrawFrame();
    void copyOnto(const FrameBuffer& target, const FrameBuffer& scene);
    const FrameBuffer& drawScenePass(const FrameBuffer& target);
    void stretchOnto(const FrameBuffer& target, const FrameBuffer& scene);
    void drawChanges();
    void drawParts();
    const FrameBuffer& sceneTarget(const FrameBuffer& target);
    void stretchOver(const FrameBuffer& scene, GLuint emptyVao);
    void warmUpStretch(const FrameBuffer& target);
    void scissorToPart(const FrameBuffer& drawn, const FrameBuffer& target);
    void beginFragmentCount();
    void endFragmentCount(glm::ivec2 size);
    void drawScene(const Camera& camera, float aspect, int viewHeight);
    void collect(const Mat4& viewProjection, const Vec3& eye, float pixelsAtUnit);
    static const MeshPtr& detailFor(const MeshPtr& mesh, const Mat4& model, float distance, float pixelsAtUnit);
    int openBatch(GpuMesh& mesh, int state);
    void drawBatches();
    void orderBatches();
    void drawBatch(const Batch& batch, size_t firstInstance);
    void uploadInstances();
    void setSceneUniforms(const Mat4& viewProjection, const Vec3& eye, const RenderSettings& settings);
    void drawOverlay(glm::ivec2 size);
    void showOnWindow();
    void showParts();
    GpuMesh* gpuMesh(const MeshPtr& mesh);
    void dropUnusedMeshes();

    Window& window_;
    std::unique_ptr<Shader> shader_;
    std::unique_ptr<FrameBuffer> frame_;
    std::unique_ptr<FrameBuffer> windowFrame_;  // the window's own framebuffer, 0
    bool windowDepth_ = false;
    bool onWindow_ = false;       // whole frames go straight to the window
    bool drawnOnWindow_ = false;  // the last frame did, and frame_ does not hold it
    std::unique_ptr<FrameBuffer> sceneFrame_;  // the 3D view below full scale
    std::unique_ptr<Shader> stretch_;          // draws it over the whole frame
    GLuint emptyVao_ = 0;                      // the stretch's quad needs no vertex data
    float sceneScale_ = 1.0f;
    bool countFragments_ = false;
    GLuint fragmentQuery_ = 0;
    double pendingPixels_ = 0.0;  // pixels of the pass the query in flight counts
    double lastFragmentsPerPixel_ = -1.0;
    std::unordered_map<std::uint32_t, std::unique_ptr<GpuMesh>> meshes_;
    std::vector<Batch> batches_;  // the first batchCount_ are this frame's
    size_t batchCount_ = 0;
    std::vector<Instance> upload_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    std::uint64_t frameNumber_ = 0;
    std::uint64_t passNumber_ = 0;  // scene passes drawn, screenshots included
    RenderStats stats_;
    bool reportedFrameError_ = false;
    bool changesOnly_ = false;
    bool kept_ = false;          // frame_ holds the last frame, drawn at keptScale_
    float keptScale_ = 1.0f;
    SceneChanges sceneChanges_;
    std::vector<PixelRect> parts_;
    const PixelRect* drawingPart_ = nullptr;
    std::vector<PixelRect> shownParts_;  // copied to the window for present()
    bool showWhole_ = true;
};

}  // namespace engine
