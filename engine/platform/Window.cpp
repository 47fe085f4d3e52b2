#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/render/Gl.h"

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/CopyToScreen.h"
#include "engine/platform/GlDriverAllocations.h"

namespace engine {
namespace {

constexpr const char* kOffscreenDriver = "offscreen";

constexpr const char* kNoDisplay =
    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or cannot be opened); "
    "--headless runs offscreen";

// Drivers that show nothing: SDL falls back to them when no display can be opened.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, kOffscreenDriver) == 0 || std::strcmp(driver, "dummy") == 0);
}

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// No display named and no video driver chosen: SDL would only find one that shows nothing.
// A page always has its canvas.
bool noDisplayNamed() {
    return !browser::kInBrowser && !named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER");
}

bool startVideo(bool headless, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (headless && (!driver || std::string(driver) != kOffscreenDriver)) {
            error = std::string("SDL video already runs on driver '") + (driver ? driver : "?") +
                    "'; a headless window needs the offscreen driver";
            return false;
        }
    }
    if (!headless && noDisplayNamed()) {
        error = kNoDisplay;
        return false;
    }
    // Override priority so an SDL_VIDEODRIVER in the environment cannot undo headless.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver, SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError() +
                (headless ? "" : " (no display? --headless renders offscreen)");
        return false;
    }
    // A window nobody can see would run until killed: say so and stop instead.
    if (!headless && showsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return false;
    }
    return true;
}

void requestCoreContext() {
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // The browser: WebGL2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A desktop window only shows frames drawn in the renderer's own framebuffer. The page
    // draws whole frames straight into the canvas: with a depth buffer the 3D view at full
    // scale goes there too, with no copy after.
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#else
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Uint32 windowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) return flags | SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

void setSwapInterval(bool vsync) {
#ifdef __EMSCRIPTEN__
    (void)vsync;  // the browser paces frames by the display itself
#else
    // Adaptive vsync first; plain vsync where the driver lacks it.
    if (!vsync) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
#endif
}

// The CPU rasteriser allocates and frees large vertex buffers on every draw. By default
// the C library hands the top of the heap back to the kernel after each, so every frame
// page-faults the same memory in again; keeping freed memory in the process saves that.
void tuneForSoftwareRasteriser() {
#ifndef __EMSCRIPTEN__
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && std::strstr(renderer, "llvmpipe")) mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

// The driver's OpenGL version, or an empty string when it is enough.
std::string missingGlVersion() {
#ifdef __EMSCRIPTEN__
    return {};  // a WebGL2 context is all the browser build needs
#else
    if (epoxy_gl_version() >= 33) return {};
    return "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
           std::to_string(epoxy_gl_version() % 10);
#endif
}

// The wanted size shrunk to the primary display's usable area (less the title bar's
// room), so the default portrait window fits a laptop screen.
glm::ivec2 fitDesktop(glm::ivec2 wanted) {
#ifdef __EMSCRIPTEN__
    return wanted;  // the page sizes the canvas
#else
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
    constexpr int kTitleBar = 40;
    return fitInside(wanted, {usable.w, usable.h - kTitleBar});
#endif
}

}  // namespace

glm::ivec2 fitInside(glm::ivec2 wanted, glm::ivec2 room) {
    if (room.x <= 0 || room.y <= 0) return wanted;
    const double scale = std::min({1.0, double(room.x) / wanted.x, double(room.y) / wanted.y});
    return {std::max(1, int(wanted.x * scale)), std::max(1, int(wanted.y * scale))};
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    std::unique_ptr<Window> window(new Window());
    std::string reason;
    [[maybe_unused]] const GlDriverAllocations ignored;
    if (window->create(options, reason)) return window;
    if (error)
        *error = reason;
    else
        log::error("window: " + reason);
    return nullptr;
}

bool Window::create(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "window size must be positive, got " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return false;
    }
    headless_ = options.headless;
    requested_ = {options.width, options.height};
    if (!startVideo(headless_, error)) return false;
    videoStarted_ = true;
    if (!headless_ && options.fitDesktop) requested_ = fitDesktop(requested_);
    requestCoreContext();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               requested_.x, requested_.y, windowFlags(options));
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    makeCurrent();
    error = missingGlVersion();
    if (!error.empty()) return false;
    tuneForSoftwareRasteriser();
    setSwapInterval(options.vsync && !headless_);
    copiesParts_ = !headless_ && screen_copy::available();
    openedSize_ = drawableSize();
    fullscreen_ = options.fullscreen && !headless_;
    return true;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    if (headless_) return requested_;
    glm::ivec2 s;
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s;
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::frameSize() const { return headless_ ? requested_ : drawableSize(); }

int Window::refreshRate() const {
    if (headless_) return 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::setVsync(bool on) {
    if (!headless_) setSwapInterval(on);
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::present() {
    // Headless there is no swap to wait for the frame: finishing it here keeps the CPU
    // rasteriser's threads from running on into the next frame's simulation.
    if (headless_) {
        glFinish();
        return;
    }
    SDL_GL_SwapWindow(window_);
    if (drawableSize() != openedSize_) resized_ = true;
    if (wholesDue_ > 0) --wholesDue_;
}

void Window::presentParts(std::span<const PixelRect> parts) {
    if (headless_) {
        glFinish();
        return;
    }
    screen_copy::show(parts);
}

void Window::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) shouldClose_ = true;
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) shouldClose_ = true;
    // What the window showed may be gone or out of place.
    switch (event.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED: resized_ = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: wantWholes(); break;
        default: break;
    }
    // In a browser the page's visibility tells it instead (web/phone.js).
    if (!browser::kInBrowser) front_.windowEvent(event.window.event);
}

void Window::toggleFullscreen() {
    if (headless_) return;
    const bool on = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::error(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    resized_ = true;
}

}  // namespace engine
