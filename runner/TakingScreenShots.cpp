/*
 * Hands a numbered file name to the installed capture function on the screenshot key and stores
 * the next number in the prefs, where start() picks it up.
 */
#include "runner/TakingScreenShots.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"

TakingScreenShots::Capture TakingScreenShots::capture;

void TakingScreenShots::resetStatics() { capture = nullptr; }

void TakingScreenShots::start() { current = engine::prefs().getInt("ScreenShot", 0); }

std::string TakingScreenShots::fileName(int n) const { return path + "//screen Shot " + std::to_string(n) + ".png"; }

void TakingScreenShots::update() {
    if (!engine::Input::actionDown(engine::Action::Screenshot)) return;
    const std::string file = fileName(current);
    if (capture && !capture(file, 6)) engine::log::error("screenshot not written: " + file);
    // The number moves on after a failed write too, and stays at the largest int instead of
    // overflowing.
    current = engine::saturatingAdd(current, 1);
    engine::prefs().setInt("ScreenShot", current);
}
