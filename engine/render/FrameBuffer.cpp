/*
 * Owns a colour texture and a depth-stencil renderbuffer attached to one framebuffer object, for
 * drawing offscreen and reading the picture back. The calls, destruction included, need the GL
 * context that create ran in to be current.
 */
#include "engine/render/FrameBuffer.h"

#include <algorithm>

namespace engine {

std::unique_ptr<FrameBuffer> FrameBuffer::create(glm::ivec2 size, std::string& error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before any GL object is made, so a bad size gives a readable reason instead of a GL
    // error.
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
        error = "frame size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is outside 1.." +
                std::to_string(maxSize);
        return nullptr;
    }
    // Owned from the start: on a later failure the destructor frees whatever was generated, and GL
    // ignores the names still 0.
    std::unique_ptr<FrameBuffer> fb(new FrameBuffer());
    fb->size_ = size;
    glGenTextures(1, &fb->color_);
    glBindTexture(GL_TEXTURE_2D, fb->color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present, the texture would
    // be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &fb->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &fb->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb->depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the default framebuffer bound, whatever was bound before the call; the status was
    // read first because it concerns the bound object.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "frame buffer incomplete (GL status " + std::to_string(status) + ")";
        return nullptr;
    }
    return fb;
}

FrameBuffer::~FrameBuffer() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
}

void FrameBuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is separate from the framebuffer binding, so drawing elsewhere afterwards needs
    // its own viewport.
    glViewport(0, 0, size_.x, size_.y);
}

Image FrameBuffer::read() const {
    Image image{size_.x, size_.y, {}};
    const size_t row = static_cast<size_t>(size_.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * size_.y);
    GLint previous = 0;
    // Only the read binding is saved and restored, so reading back in the middle of a frame does
    // not redirect drawing.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows are packed without padding, matching the row size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows start at the bottom; pictures start at the top.
    image.rgba.resize(bottomUp.size());
    // In a 960-row image, output row 0 comes from GL row 959 and output row 959 from GL row 0.
    for (int y = 0; y < size_.y; ++y)
        std::copy_n(&bottomUp[row * (size_.y - 1 - y)], row, &image.rgba[row * y]);
    return image;
}

}  // namespace engine
