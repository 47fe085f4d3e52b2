#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GlDriverAllocations.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// A polygon is one colour, so its colour is passed flat; the UI lies in the screen's plane,
// so its texture coordinates need no perspective divide (GLSL ES has no such qualifier).
// Neither changes a pixel, and the CPU rasteriser then interpolates two values per pixel
// instead of six.
#ifdef __EMSCRIPTEN__
#define UV_INTERPOLATION
#else
#define UV_INTERPOLATION "noperspective "
#endif

const char* kVertex = "#version 330 core\n" UV_INTERPOLATION R"(out vec2 vUv;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = "#version 330 core\n" UV_INTERPOLATION R"(in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// A mask's clip as the whole pixels its scissor covers.
PixelRect clipPixels(const Rect& clip) {
    const glm::ivec2 min{static_cast<int>(std::floor(clip.min.x)), static_cast<int>(std::floor(clip.min.y))};
    const glm::ivec2 max{static_cast<int>(std::ceil(clip.max.x)), static_cast<int>(std::ceil(clip.max.y))};
    return {min, glm::max(max, min)};
}

void scissorTo(const Rect& clip) {
    const PixelRect r = clipPixels(clip);
    glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
}

// One triangle of a draw list: its corners, picture page and clip.
struct Triangle {
    const DrawList& list;
    std::size_t index;
    const DrawBatch& batch;

    const UiVertex& corner(std::size_t k) const { return list.vertices()[list.indices()[index * 3 + k]]; }
    bool operator==(const Triangle& o) const {
        if (batch.texture != o.batch.texture || batch.clip != o.batch.clip) return false;
        for (std::size_t k = 0; k < 3; ++k)
            if (std::memcmp(&corner(k), &o.corner(k), sizeof(UiVertex)) != 0) return false;
        return true;
    }
    PixelRect box() const {
        Vec2 lo = corner(0).position, hi = lo;
        for (std::size_t k = 1; k < 3; ++k) {
            lo = glm::min(lo, corner(k).position);
            hi = glm::max(hi, corner(k).position);
        }
        return PixelRect::covering(lo, hi);
    }
};

// The batch of each triangle of a list, so triangles can be visited in any order.
std::vector<std::uint32_t> batchOfEachTriangle(const DrawList& list) {
    std::vector<std::uint32_t> of(list.indices().size() / 3);
    for (std::uint32_t b = 0; b < list.batches().size(); ++b) {
        const DrawBatch& batch = list.batches()[b];
        std::fill_n(of.begin() + batch.firstIndex / 3, batch.indexCount / 3, b);
    }
    return of;
}

// Where two lists draw differently. A pixel looks the same when the same triangles cover
// it in the same order: so with as many triangles, the boxes of those that differ, old
// and new; else the box of all that lies between the triangles both start and end with.
void addChanges(const DrawList& before, const DrawList& now, Damage& damage) {
    const std::vector<std::uint32_t> beforeBatch = batchOfEachTriangle(before), nowBatch = batchOfEachTriangle(now);
    const auto was = [&](std::size_t i) { return Triangle{before, i, before.batches()[beforeBatch[i]]}; };
    const auto is = [&](std::size_t i) { return Triangle{now, i, now.batches()[nowBatch[i]]}; };
    const std::size_t n = beforeBatch.size(), m = nowBatch.size();
    std::size_t first = 0;
    while (first < n && first < m && was(first) == is(first)) ++first;
    std::size_t last = 0;  // triangles alike at the end
    while (last < n - first && last < m - first && was(n - 1 - last) == is(m - 1 - last)) ++last;
    if (n == m) {
        PixelRect run;  // of triangles in a row that differ: usually one widget's
        for (std::size_t i = first; i < n - last; ++i) {
            if (was(i) == is(i)) {
                damage.add(run);
                run = {};
            } else {
                run = run.united(was(i).box()).united(is(i).box());
            }
        }
        damage.add(run);
        return;
    }
    PixelRect around;
    for (std::size_t i = first; i < n - last; ++i) around = around.united(was(i).box());
    for (std::size_t i = first; i < m - last; ++i) around = around.united(is(i).box());
    damage.add(around);
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::create(std::string* error) {
    // The constructor is private, which rules out make_unique. If init() fails, the destructor
    // copes with handles that are still 0.
    std::unique_ptr<UiRenderer> renderer(new UiRenderer());
    std::string reason;
    [[maybe_unused]] const GlDriverAllocations ignored;
    if (renderer->init(reason)) return renderer;
    if (error)
        *error = reason;
    else
        log::error("ui: " + reason);
    return nullptr;
}

bool UiRenderer::init(std::string& error) {
    shader_ = Shader::build(kVertex, kFragment, error);
    if (!shader_) return false;
    screenUniform_ = shader_->uniform("uScreen");
    shader_->use();
    // Set once, as uniforms stay with the program; it needs use() first. Unit 0 is the one
    // setDrawState makes active.
    glUniform1i(shader_->uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound first: it records the index buffer binding and the attribute
    // layout, which is why upload() never binds ibo_ itself.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Attribute numbers 0 to 2 match the layout locations in kVertex.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    warmUp();
    return true;
}

namespace {

// Every page samples the same way, and the warm-up's texture as the pages do, so the
// shader variant built at start-up is the one drawing uses.
void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

void UiRenderer::warmUp() {
    // One quad from a page, clipped and not, into a tiny frame: the driver builds that
    // shader variant now instead of in the first frame.
    std::string ignored;
    const auto target = FrameBuffer::create({4, 4}, ignored);
    if (!target) return;
    target->bind();
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    GLuint page = 0;
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D, page);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    setSampling();
    DrawList quad;
    quad.addQuad(0, Rect{{0.0f, 0.0f}, {4.0f, 4.0f}}, Vec2(0.0f), Vec2(1.0f), Vec4(1.0f));
    upload(quad);
    setDrawState(4, 4);
    for (bool clipped : {false, true}) {
        if (clipped) glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 2, 2);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quad.indices().size()), GL_UNSIGNED_INT, nullptr);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    glDeleteTextures(1, &page);
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

UiRenderer::~UiRenderer() {
    for (auto& [page, t] : textures_) glDeleteTextures(1, &t.id);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Leaves the page's texture bound, which drawBatches counts on, as it ignores the returned id.
GLuint UiRenderer::texture(std::uint32_t id) {
    AtlasPage* page = atlasPage(id);
    if (!page) return 0;
    Texture& t = textures_[id];
    const bool fresh = t.id == 0;
    if (fresh) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.version == page->version()) return t.id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage has to exist before glTexSubImage2D can write patches into it.
    if (fresh) createTexture(*page, t);
    // With the texture at version 3 and the page at 5, patches 4 and 5 go up and 3 is skipped.
    // After a full upload t.version is already current, so no patch is sent twice.
    for (const AtlasPage::Patch& patch : page->patches())
        if (patch.version > t.version) uploadPatch(*page, patch);
    t.version = page->version();
    page->uploaded(t.version);
    return t.id;
}

// The whole page at once; transparent where a page keeps no copy (its patches follow).
void UiRenderer::createTexture(const AtlasPage& page, Texture& t) {
    std::vector<std::uint8_t> blank;
    const std::uint8_t* pixels = page.pixels().data();
    if (page.pixels().empty()) {
        blank.assign(static_cast<size_t>(page.width()) * page.height() * AtlasPage::kChannels, 0);
        pixels = blank.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width(), page.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    setSampling();
    uploadedTexels_ += static_cast<std::int64_t>(page.width()) * page.height();
    if (!page.pixels().empty()) t.version = page.version();
}

void UiRenderer::uploadPatch(const AtlasPage& page, const AtlasPage::Patch& patch) {
    const AtlasRect& r = patch.rect;
    const std::vector<std::uint8_t> texels = page.texels(patch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    uploadedTexels_ += static_cast<std::int64_t>(r.width) * r.height;
}

void UiRenderer::build(int width, int height) {
    Canvas::setScreenSize(Vec2(width, height));
    std::swap(drawn_, list_);
    drawnSize_ = listSize_;
    buildDrawList(list_);
    listSize_ = {width, height};
}

void UiRenderer::prepare(int width, int height, Damage& damage) {
    if (width <= 0 || height <= 0) return;
    build(width, height);
    prepared_ = true;
    if (damage.all()) return;  // a moving 3D view: no need to look closer
    if (listSize_ != drawnSize_ || pagesChanged())
        damage.addAll();
    else
        addChanges(drawn_, list_, damage);
}

// A page used by the list that its texture does not hold yet.
bool UiRenderer::pagesChanged() const {
    for (const DrawBatch& batch : list_.batches()) {
        const AtlasPage* page = atlasPage(batch.texture);
        const auto t = textures_.find(batch.texture);
        if (page && (t == textures_.end() || t->second.version != page->version())) return true;
    }
    return false;
}

void UiRenderer::draw(int width, int height, const PixelRect* part) {
    uploadedTexels_ = 0;
    if (width <= 0 || height <= 0) return;
    if (!prepared_ || listSize_ != glm::ivec2(width, height)) build(width, height);
    // A whole draw uses the prepared list up; parts of one frame share it.
    if (!part) prepared_ = false;
    upload(list_);
    drawBatches(width, height, part);
}

void UiRenderer::upload(const DrawList& list) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Both buffers are respecified whole each time, so the list may grow or shrink freely.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
}

void UiRenderer::setDrawState(int width, int height) {
    glViewport(0, 0, width, height);
    // With no depth test or culling, batch order alone decides what is on top, and mirrored quads
    // still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one: 0.5 over an opaque pixel gives 0.5 + 0.5 = 1, where
    // GL_SRC_ALPHA would give 0.75 and leave the frame partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->use();
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

void UiRenderer::drawBatches(int width, int height, const PixelRect* part) {
    drawCalls_ = 0;
    setDrawState(width, height);
    // The driver builds shader variants and texture storage on first use.
    [[maybe_unused]] const GlDriverAllocations ignored;
    for (const DrawBatch& batch : list_.batches()) {
        // A picture that found no page (its error is logged) is left out rather than drawn
        // from whatever texture was bound last.
        if (batch.indexCount == 0 || !texture(batch.texture)) continue;
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            const PixelRect within = batch.clip ? clipPixels(*batch.clip).intersected(*part) : *part;
            if (within.empty()) continue;
            glScissor(within.min.x, within.min.y, within.max.x - within.min.x, within.max.y - within.min.y);
        } else if (batch.clip) {
            glEnable(GL_SCISSOR_TEST);
            scissorTo(*batch.clip);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine::ui
