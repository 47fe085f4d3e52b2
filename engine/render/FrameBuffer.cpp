/*
 * Creates, binds, reads back and frees the GL objects of a render target. One colour texture is
 * attached to two framebuffer objects, only one of which also has the depth and stencil buffer, so
 * both draw into the same pixels. A window target leaves every GL name at 0, which makes the same
 * bind and read code use the default framebuffer. Each call that touches GL, the destructor
 * included, needs the context current.
 */
#include "engine/render/FrameBuffer.h"

#include <algorithm>

namespace engine {
namespace {

// Unsized RGBA with blue-first data makes the desktop driver keep the blue-first layout;
// WebGL2 takes only RGBA8 as RGBA.
void allocateColor(glm::ivec2 size) {
#ifdef __EMSCRIPTEN__
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#endif
}

// Leaves fbo bound, which create relies on to attach the depth buffer next.
GLenum attachColor(GLuint fbo, GLuint color) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

}  // namespace

std::unique_ptr<FrameBuffer> FrameBuffer::create(glm::ivec2 size, std::string& error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
        error = "frame size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is outside 1.." +
                std::to_string(maxSize);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here fb owns each name as
    // it is generated.
    std::unique_ptr<FrameBuffer> fb(new FrameBuffer());
    fb->size_ = size;
    glGenTextures(1, &fb->color_);
    glBindTexture(GL_TEXTURE_2D, fb->color_);
    allocateColor(size);
    // The texture has one level only; GL's default minifying filter expects mipmaps and would
    // leave it incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &fb->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &fb->colorOnlyFbo_);
    GLenum status = attachColor(fb->colorOnlyFbo_, fb->color_);
    glGenFramebuffers(1, &fb->fbo_);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        attachColor(fb->fbo_, fb->color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb->depth_);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    // Unbound before the status is looked at, so success and failure both leave framebuffer 0
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "frame buffer incomplete (GL status " + std::to_string(status) + ")";
        // Dropping fb runs the destructor, which frees whatever was generated.
        return nullptr;
    }
    return fb;
}

std::unique_ptr<FrameBuffer> FrameBuffer::window(glm::ivec2 size, bool depth) {
    std::unique_ptr<FrameBuffer> fb(new FrameBuffer());
    fb->size_ = size;
    fb->hasDepth_ = depth;
    return fb;
}

FrameBuffer::~FrameBuffer() {
    // GL ignores the name 0 in deletes, so a window target frees nothing.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteFramebuffers(1, &colorOnlyFbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
}

void FrameBuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport belongs to the context, not the framebuffer, so it is set again at each bind.
    glViewport(0, 0, size_.x, size_.y);
}

void FrameBuffer::bindColorOnly() const {
    glBindFramebuffer(GL_FRAMEBUFFER, colorOnlyFbo_);
    glViewport(0, 0, size_.x, size_.y);
}

Image FrameBuffer::read() const {
    Image image{size_.x, size_.y, {}};
    const size_t row = static_cast<size_t>(size_.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * size_.y);
    GLint previous = 0;
    // Only the read binding is changed and put back; the draw binding stays as the caller had it.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows start at the bottom; pictures start at the top.
    image.rgba.resize(bottomUp.size());
    // With 3 rows, y = 0 copies GL row 2 and y = 2 copies row 0.
    for (int y = 0; y < size_.y; ++y)
        std::copy_n(&bottomUp[row * (size_.y - 1 - y)], row, &image.rgba[row * y]);
    return image;
}

}  // namespace engine
