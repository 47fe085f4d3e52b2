#pragma once
// The game window and its OpenGL 3.3 core context. Headless runs get the same context
// on SDL's offscreen video driver (EGL on the CPU rasteriser), with no visible window,
// so everything that draws works the same way in both modes.
#include <memory>
#include <span>
#include <string>

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include "engine/platform/WindowFront.h"
#include "engine/render/Damage.h"

namespace engine {

struct WindowOptions {
    std::string title = "Bendrunner";
    int width = 540;   // portrait 9:16
    int height = 960;
    bool headless = false;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;  // ignored when headless: offscreen frames never wait
    bool fitDesktop = false;  // a window larger than the desktop's usable area shrinks to fit it
};

// The largest size of the same shape as `wanted` that fits inside `room`; never larger
// than `wanted` (so a 540x960 window fits a 768-pixel-high screen).
glm::ivec2 fitInside(glm::ivec2 wanted, glm::ivec2 room);

class Window {
public:
    // Opens the window and makes its context current; null on failure, with the reason
    // in *error (or in the error log when error is null).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window size in screen units; the requested size when headless.
    glm::ivec2 size() const;
    // Pixels of the default framebuffer (larger than size() on high-density screens).
    glm::ivec2 drawableSize() const;
    // Pixels the renderer draws a frame at: the requested size when headless, the
    // drawable size otherwise (it follows resizes).
    glm::ivec2 frameSize() const;
    bool isHeadless() const { return headless_; }
    // The display's refresh rate in Hz as SDL reports it; 0 when unknown or headless.
    int refreshRate() const;

    void makeCurrent();
    // Swaps wait for the display's refresh, or not (ignored headless and in the browser).
    void setVsync(bool on);
    // Shows the frame drawn into the default framebuffer (no-op offscreen).
    void present();
    // Shows only these parts of the default framebuffer; the rest of the window keeps
    // what it showed. Only while canShowParts().
    void presentParts(std::span<const PixelRect> parts);
    // Parts may be shown alone: allowed (where swaps do not wait for the display, so
    // nothing is lost by not swapping), offered by the driver, and the window has shown
    // whole frames for a while since it was last uncovered or restored, and it still has
    // the size it opened at (the CPU rasteriser's copy of parts fails on a resized window).
    bool canShowParts() const { return partsAllowed_ && copiesParts_ && !resized_ && wholesDue_ == 0; }
    void allowParts(bool on) { partsAllowed_ = on; }

    // Resize, close, focus and minimise events for this window (the last two report to the
    // host's lifecycle); the caller pumps the SDL queue.
    void handleEvent(const SDL_Event& event);
    bool shouldClose() const { return shouldClose_; }
    void requestClose() { shouldClose_ = true; }
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }

    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    bool create(const WindowOptions& options, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    glm::ivec2 requested_{0};
    bool headless_ = false;
    bool fullscreen_ = false;
    bool shouldClose_ = false;
    bool copiesParts_ = false;   // the driver can show parts
    bool partsAllowed_ = false;
    int wholesDue_ = 0;          // whole presents still to come before parts may be shown
    glm::ivec2 openedSize_{0};   // the drawable's size when the window opened
    bool resized_ = false;       // it has had another since
    void wantWholes() { wholesDue_ = 30; }
    WindowFront front_;
};

}  // namespace engine
