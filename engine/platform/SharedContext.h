#pragma once
// A second GL context that shares textures, buffers and programs with a window's, for
// start-up work on another thread (the CPU rasteriser compiles shaders on the thread
// that draws, so two contexts compile two sets at once). It draws into its own
// framebuffers only: it has a hidden one-pixel window of its own, since a window's
// surface can be current on one thread at a time.
#include <memory>

#include <SDL2/SDL.h>

namespace engine {

class Window;

class SharedContext {
public:
    // Made on the window's thread, which keeps the window's context current. Null where
    // there are no threads or the driver cannot make one.
    static std::unique_ptr<SharedContext> open(Window& window);
    // On the opening thread, once no thread has it current.
    ~SharedContext();
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;

    // On the thread that uses it: current until release().
    bool makeCurrent();
    void release();

private:
    SharedContext() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace engine
