#pragma once
// What differs when the game runs in a web browser (the WebAssembly build). Elsewhere the
// constants are false and the functions do nothing, so callers need no #ifdef.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine::browser {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif
// The browser build runs on the page's one thread: work that would go to a background
// thread runs inline there.
inline constexpr bool kHasThreads = !kInBrowser;

// Files live in the page's memory; this copies the data directory to the browser's lasting
// storage (IndexedDB) in the background. Call it after every committed write; the page
// (web/pre.js) joins the requests into at most one copy every 2 s.
void persistFiles();
// The same, without waiting for the next batch: after a store transaction (a purchase or
// a reward), so a closed tab never loses one. The copy starts once the current frame is
// over, so it holds all of the frame's writes.
void persistFilesNow();

// Tells the page what the player sees, so it can hide its loading screen (the first frame
// is drawn), keep the screen awake while a run is being played, and offer to play again
// once the game has ended.
void firstFrameShown();
void runPlaying(bool playing);
void gameEnded(int code);

// Hands each device-motion event's acceleration (gravity included, in m/s², the phone's
// axes as Android reports them: +y out of the top edge, +z out of the screen) to `handler`.
// The reading is turned into the screen's axes first (see screenAxes), so steering feels
// the same however the phone is held. A no-op where there are no such events.
void onDeviceMotion(std::function<void(Vec3)> handler);

// The page is on a touch screen with no fine pointer (mouse, trackpad) and no hover: a
// phone or tablet. False outside a browser (SDL tells the desktop's touch screens).
bool touchOnly();

// The page's safe-area insets (env(safe-area-inset-*)): top, right, bottom, left in CSS
// pixels, as web/phone.js keeps them. Nullopt outside a browser or before the page says.
std::optional<std::array<float, 4>> safeArea();

// A reading in the phone's own axes turned into the axes of the screen as shown, when
// the screen is rotated by `angleDegrees` (screen.orientation.angle: 0 portrait, 90 the
// phone turned a quarter anticlockwise, 270 clockwise, 180 upside down).
Vec3 screenAxes(Vec3 device, int angleDegrees);

// Device pixels per CSS pixel of the page (1 outside a browser).
double devicePixelRatio();

// Draws on every `displayFrames`-th display refresh (1: every one, 2: half the rate).
void paceFrames(int displayFrames);

}  // namespace engine::browser
