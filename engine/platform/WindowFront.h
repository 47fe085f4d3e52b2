#pragma once
// Whether the desktop window is in front, from its window events, reported to the host's
// lifecycle (Host::postBackground / postForeground) as it changes. Minimised or hidden
// is away; so is a window that had the keyboard focus and lost it. A window that never had
// the focus (a display with no window manager hands out none) stays in front, so a
// headless or bare X run never pauses on its own.
#include <cstdint>

namespace engine {

class WindowFront {
public:
    // One SDL_WINDOWEVENT_* id of this window.
    void windowEvent(std::uint8_t event);
    bool inFront() const;

private:
    bool focused_ = false;
    bool everFocused_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool reported_ = true;  // the host starts in front
};

}  // namespace engine
