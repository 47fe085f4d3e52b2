/*
 * Opens headless windows and checks what they promise: a core profile GL context of the asked
 * size, a readable error for an empty size, and a close flag that follows SDL events meant for
 * that window. Each test opens its own window and lets it go at the end of its scope.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/platform/Window.h"

namespace {

TEST(Window, HeadlessGivesCoreContextOfRequestedSize) {
    std::string error;
    auto window = engine::Window::open({.width = 320, .height = 200, .headless = true}, &error);
    ASSERT_TRUE(window) << "no GL context offscreen: " << error;
    EXPECT_TRUE(window->isHeadless());
    EXPECT_EQ(window->size(), glm::ivec2(320, 200));
    EXPECT_EQ(window->frameSize(), glm::ivec2(320, 200));
    // epoxy reports the version as ten times the major number plus the minor, so 33 means OpenGL
    // 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    GLint profile = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST(Window, RejectsEmptySize) {
    std::string error;
    EXPECT_FALSE(engine::Window::open({.width = 0, .height = 10, .headless = true}, &error));
    EXPECT_NE(error.find("0x10"), std::string::npos) << error;
}

TEST(Window, CloseEventsRequestClose) {
    auto window = engine::Window::open({.width = 64, .height = 64, .headless = true});
    ASSERT_TRUE(window);
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // One past the real id addresses the close event to some other window, which must leave this
    // one open.
    other.window.windowID = SDL_GetWindowID(window->sdlWindow()) + 1;
    other.window.event = SDL_WINDOWEVENT_CLOSE;
    window->handleEvent(other);
    EXPECT_FALSE(window->shouldClose());
    SDL_Event close = other;
    close.window.windowID = SDL_GetWindowID(window->sdlWindow());
    window->handleEvent(close);
    EXPECT_TRUE(window->shouldClose());
}

TEST(Window, OpensAgainAfterClosing) {
    // The first window is destroyed at the end of its pass, so the second pass proves that
    // teardown leaves SDL usable.
    for (int i = 0; i < 2; ++i) {
        std::string error;
        auto window = engine::Window::open({.width = 32, .height = 32, .headless = true}, &error);
        ASSERT_TRUE(window) << error;
    }
}

}  // namespace
