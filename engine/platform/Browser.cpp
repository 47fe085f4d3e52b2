#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#endif

namespace engine::browser {

#ifdef __EMSCRIPTEN__

namespace {

std::function<void(Vec3)> gMotionHandler;

// iOS reports the acceleration with every axis the other way round.
EM_JS(int, motionAxesFlipped, (), {
    return /iPad|iPhone|iPod/.test(navigator.userAgent) ||
           (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
});

EM_BOOL motionEvent(int, const EmscriptenDeviceMotionEvent* e, void*) {
    // A reading the browser lacks arrives as NaN (this library leaves supportedFields unset).
    const Vec3 a(static_cast<float>(e->accelerationIncludingGravityX), static_cast<float>(e->accelerationIncludingGravityY),
                 static_cast<float>(e->accelerationIncludingGravityZ));
    if (!gMotionHandler || !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z)) return EM_FALSE;
    static const bool flipped = motionAxesFlipped();
    gMotionHandler(flipped ? -a : a);
    return EM_FALSE;
}

}  // namespace

// The page's script (web/pre.js) owns the copying, since it also runs on page hide.
void persistFiles() { EM_ASM(Module.persistFiles && Module.persistFiles()); }
void persistFilesNow() { EM_ASM(Module.persistFiles && Module.persistFiles(true)); }

void firstFrameShown() { EM_ASM(Module.onFirstFrame && Module.onFirstFrame()); }
void gameEnded(int code) { EM_ASM(Module.onGameEnded && Module.onGameEnded($0), code); }

void runPlaying(bool playing) {
    static bool told = false;
    if (playing == told) return;
    told = playing;
    EM_ASM(Module.onRunPlaying && Module.onRunPlaying(!!$0), playing);
}

void onDeviceMotion(std::function<void(Vec3)> handler) {
    gMotionHandler = std::move(handler);
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, gMotionHandler ? motionEvent : nullptr);
}

#else

void persistFiles() {}
void persistFilesNow() {}
void firstFrameShown() {}
void runPlaying(bool) {}
void gameEnded(int) {}
void onDeviceMotion(std::function<void(Vec3)>) {}

#endif

}  // namespace engine::browser
