#pragma once
// The GL pass of the UI: lays out every active canvas for the frame size, uploads what
// atlas pages gained and draws the draw list over the bound framebuffer with one small
// shader, one draw per batch. Plug draw() in as the renderer's overlay.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/Damage.h"
#include "engine/render/Gl.h"

#include "engine/ui/Atlas.h"
#include "engine/ui/DrawList.h"

namespace engine {
class Shader;
}

namespace engine::ui {

class UiRenderer {
public:
    // Needs a current GL 3.3 context for its whole life. Null with the reason in *error
    // (or the error log) when the shader cannot be built.
    static std::unique_ptr<UiRenderer> create(std::string* error = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Sets the UI's screen size to width x height and draws it over the whole viewport,
    // or only within `part` (screen pixels) when given. Leaves blending on, depth test and
    // scissor off. Draws the list prepare() made for this size, else makes one.
    void draw(int width, int height, const PixelRect* part = nullptr);

    // Makes this frame's draw list and adds to `damage` where it draws differently from
    // the list drawn before: the boxes of the triangles that changed, or all of it when
    // the size changed or a picture page gained pixels (its texels may lie under
    // anything). Draw it afterwards, whole or in parts.
    void prepare(int width, int height, Damage& damage);

    const DrawList& drawList() const { return list_; }
    int drawCalls() const { return drawCalls_; }
    // Atlas texels sent to GL by the last draw(): whole pages when first used, then each
    // new picture's own rect.
    std::int64_t uploadedTexels() const { return uploadedTexels_; }

private:
    struct Texture {
        GLuint id = 0;
        std::uint32_t version = 0;
    };

    UiRenderer() = default;
    bool init(std::string& error);
    void warmUp();
    void setDrawState(int width, int height);
    GLuint texture(std::uint32_t page);
    void createTexture(const AtlasPage& page, Texture& t);
    void uploadPatch(const AtlasPage& page, const AtlasPage::Patch& patch);
    void upload(const DrawList& list);
    void drawBatches(int width, int height, const PixelRect* part);
    void build(int width, int height);
    bool pagesChanged() const;

    std::unique_ptr<Shader> shader_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint screenUniform_ = -1;
    std::unordered_map<std::uint32_t, Texture> textures_;
    DrawList list_;
    DrawList drawn_;            // the list drawn before list_, which prepare() compares with
    glm::ivec2 listSize_{0};    // the screen size list_ was made for
    glm::ivec2 drawnSize_{0};
    bool prepared_ = false;     // list_ was made by prepare() and is this frame's
    int drawCalls_ = 0;
    std::int64_t uploadedTexels_ = 0;
};

}  // namespace engine::ui
