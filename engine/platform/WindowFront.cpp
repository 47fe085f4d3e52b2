/*
 * Folds SDL window events into a few flags and posts to the Host only when the in-front answer
 * differs from the last one posted.
 */
#include "engine/platform/WindowFront.h"

#include <SDL2/SDL.h>

#include "engine/platform/Host.h"

namespace engine {

void WindowFront::windowEvent(std::uint8_t event) {
    switch (event) {
        // everFocused_ is never cleared, so after the first gain a lost focus counts as away.
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = everFocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        default: return;
    }
    const bool front = inFront();
    if (front == reported_) return;
    reported_ = front;
    if (front) Host::postForeground();
    else Host::postBackground();
}

bool WindowFront::inFront() const { return !minimised_ && !hidden_ && (focused_ || !everFocused_); }

}  // namespace engine
