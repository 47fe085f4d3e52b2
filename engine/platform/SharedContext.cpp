#include "engine/platform/SharedContext.h"

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include "engine/platform/Browser.h"
#include "engine/platform/GlDriverAllocations.h"
#include "engine/platform/Window.h"

namespace engine {

std::unique_ptr<SharedContext> SharedContext::open(Window& window) {
    if (!browser::kHasThreads) return nullptr;
    [[maybe_unused]] const GlDriverAllocations ignored;
    std::unique_ptr<SharedContext> shared(new SharedContext());
    // The context attributes the window's context was made with still hold.
    shared->window_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!shared->window_) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    shared->context_ = SDL_GL_CreateContext(shared->window_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    window.makeCurrent();  // making a context makes it current
    if (!shared->context_) return nullptr;
    return shared;
}

SharedContext::~SharedContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
#ifndef __EMSCRIPTEN__
    // The driver's compiler and the context's rasteriser freed their memory into the
    // arenas of the threads that used it, which keep it: the trim threshold is raised for
    // the CPU rasteriser.
    malloc_trim(0);
#endif
}

bool SharedContext::makeCurrent() {
    [[maybe_unused]] const GlDriverAllocations ignored;
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}

void SharedContext::release() {
    [[maybe_unused]] const GlDriverAllocations ignored;
    SDL_GL_MakeCurrent(window_, nullptr);
}

}  // namespace engine
