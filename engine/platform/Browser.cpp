#include "engine/platform/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#endif

namespace engine::browser {

Vec3 screenAxes(Vec3 device, int angleDegrees) {
    // Quarter turns only: the screen shows in four orientations.
    switch (((angleDegrees % 360) + 360) % 360 / 90) {
    case 1: return {-device.y, device.x, device.z};
    case 2: return {-device.x, -device.y, device.z};
    case 3: return {device.y, -device.x, device.z};
    default: return device;
    }
}

#ifdef __EMSCRIPTEN__

namespace {

std::function<void(Vec3)> gMotionHandler;

// The screen's rotation; older mobile browsers have only window.orientation (-90 for 270).
EM_JS(int, screenAngle, (), {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
});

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
    gMotionHandler(screenAxes(flipped ? -a : a, screenAngle()));
    return EM_FALSE;
}

EM_JS(int, pageTouchOnly, (), {
    var touch = navigator.maxTouchPoints > 0 || 'ontouchstart' in window;
    return touch && !matchMedia('(any-pointer: fine)').matches && !matchMedia('(any-hover: hover)').matches;
});

// Fills four numbers and returns 1 when the page has measured its insets.
EM_JS(int, pageSafeArea, (float* out), {
    var a = Module.safeAreaInsets;
    if (!a || a.length !== 4) return 0;
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = Number(a[i]) || 0;
    return 1;
});

}  // namespace

std::optional<std::array<float, 4>> safeArea() {
    std::array<float, 4> insets{};
    if (!pageSafeArea(insets.data())) return std::nullopt;
    return insets;
}

bool touchOnly() { return pageTouchOnly() != 0; }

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

double devicePixelRatio() { return emscripten_get_device_pixel_ratio(); }

void paceFrames(int displayFrames) { emscripten_set_main_loop_timing(EM_TIMING_RAF, displayFrames < 1 ? 1 : displayFrames); }

#else

void persistFiles() {}
bool touchOnly() { return false; }
std::optional<std::array<float, 4>> safeArea() { return std::nullopt; }
void persistFilesNow() {}
void firstFrameShown() {}
void runPlaying(bool) {}
void gameEnded(int) {}
void onDeviceMotion(std::function<void(Vec3)>) {}
double devicePixelRatio() { return 1.0; }
void paceFrames(int) {}

#endif

}  // namespace engine::browser
