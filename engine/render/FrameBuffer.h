#pragma once
// An offscreen render target: RGBA8 colour plus depth and stencil.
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
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Binds for drawing and sets the viewport to the whole target.
    void bind() const;
    glm::ivec2 size() const { return size_; }
    GLuint id() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    // Reads the colour back, top row first.
    Image read() const;

private:
    FrameBuffer() = default;
    glm::ivec2 size_{0};
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
};

}  // namespace engine
