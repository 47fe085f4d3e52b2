#include "engine/platform/WindowFront.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "engine/platform/Host.h"

namespace {

// What the host's lifecycle says after a window's events, in order.
bool inFrontAfter(const std::vector<std::uint8_t>& events) {
    engine::Host::reset();
    engine::WindowFront front;
    for (const std::uint8_t e : events) front.windowEvent(e);
    engine::Host::deliver();
    return engine::Host::inFront();
}

TEST(WindowFront, MinimisedHiddenOrLeftIsAwayAndComingBackIsInFront) {
    const struct {
        std::vector<std::uint8_t> events;
        bool inFront;
    } cases[] = {
        // A display without a window manager gives no focus at all, or a stray loss at start.
        {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}, false},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
        {{SDL_WINDOWEVENT_MINIMIZED}, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED}, false},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, true},
        {{SDL_WINDOWEVENT_HIDDEN}, false},
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true},
        {{SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_MOVED}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(inFrontAfter(c.events), c.inFront) << c.events.size() << " events";
    engine::Host::reset();
}

// Each change is reported once: a focus loss while minimised adds nothing.
TEST(WindowFront, ReportsOnlyChanges) {
    engine::Host::reset();
    engine::WindowFront front;
    for (const std::uint8_t e : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
                                 SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        front.windowEvent(e);
    EXPECT_EQ(engine::Host::pendingCount(), 2u);  // background, then foreground
    engine::Host::reset();
}

}  // namespace
