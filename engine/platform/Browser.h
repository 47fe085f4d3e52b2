#pragma once
// What differs when the game runs in a web browser (the WebAssembly build). Elsewhere the
// constants are false and the functions do nothing, so callers need no #ifdef.
#include <functional>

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
// storage (IndexedDB) in the background. Call it after every committed write; requests
// while a copy runs are joined into one more copy after it.
void persistFiles();
// The same, without waiting for the next batch: after a spend, so a closed tab never loses
// a purchase. The copy starts once the current frame is over, so it holds all its writes.
void persistFilesNow();

// Tells the page what the player sees, so it can hide its loading screen (the first frame
// is drawn), keep the screen awake while a run is being played, and offer to play again
// once the game has ended.
void firstFrameShown();
void runPlaying(bool playing);
void gameEnded(int code);

// Hands each device-motion event's acceleration (gravity included, in m/s², the phone's
// axes as Android reports them: +y out of the top edge, +z out of the screen) to `handler`.
// A no-op where there are no such events.
void onDeviceMotion(std::function<void(Vec3)> handler);

}  // namespace engine::browser
