#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

#include "engine/platform/Browser.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> done;
};

Loop gLoop;

void oneFrame() {
    if (gLoop.frame()) {
        static bool shown = false;
        if (!shown) browser::firstFrameShown();
        shown = true;
        return;
    }
    emscripten_cancel_main_loop();
    const int code = gLoop.done();
    gLoop = {};
    // The exit code goes to the console; the page offers to play again.
    std::printf("bendrunner: exited with code %d\n", code);
    std::fflush(stdout);
    browser::gameEnded(code);
}

}  // namespace

int runFrameLoop(std::function<bool()> frame, std::function<int()> done) {
    gLoop = {std::move(frame), std::move(done)};
    emscripten_set_main_loop(oneFrame, 0, 0);  // 0 fps: at the display's rate
    return 0;
}

#else

int runFrameLoop(std::function<bool()> frame, std::function<int()> done) {
    while (frame()) {
    }
    return done();
}

#endif

}  // namespace engine
