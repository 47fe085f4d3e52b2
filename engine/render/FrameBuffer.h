#pragma once
// An offscreen render target: 8-bit RGBA colour plus depth and stencil. On the desktop the
// colour is stored blue first, the layout of the CPU rasteriser's windows: copies to the
// window are then plain copies, and a stretch into a colour-only binding takes the
// rasteriser's fast path for screen-aligned textured rectangles.
#include <memory>
#include <string>

#include "engine/render/Gl.h"
#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine {

class FrameBuffer {
public:
    // Null with the reason in `error` when the driver refuses the size or format.
    static std::unique_ptr<FrameBuffer> create(glm::ivec2 size, std::string& error);
    // The window's own framebuffer (0) at `size`, with or without a depth buffer; owns nothing.
    static std::unique_ptr<FrameBuffer> window(glm::ivec2 size, bool depth);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Binds for drawing and sets the viewport to the whole target.
    void bind() const;
    // The same, without the depth and stencil buffer: for passes that need no depth test.
    void bindColorOnly() const;
    glm::ivec2 size() const { return size_; }
    GLuint id() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    bool hasDepth() const { return hasDepth_; }
    // Reads the colour back, top row first.
    Image read() const;

private:
    FrameBuffer() = default;
    glm::ivec2 size_{0};
    GLuint fbo_ = 0;
    GLuint colorOnlyFbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    bool hasDepth_ = true;
};

}  // namespace engine
