#pragma once
// What a test of game scenes sets up before it and puts back after it, so each one starts
// as a fresh launch: the engine's process-wide state (prefs, audio, input, platform,
// screen, render settings, tweens, time scale, the host app and what was asked of it) and every game class's
// statics: those of the classes kept by engine::Singleton all at once, the others by name.
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Tween.h"
#include "ads/HostMessages.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "menus/SettingsPanel.h"
#include "progression/MenuSeam.h"
#include "runner/SwipeControl.h"
#include "runner/TakingScreenShots.h"
#include "track/CoinsGenratesScript.h"
#include "track/PlatformManager.h"
#include "tests/support/LogWatch.h"

namespace test_support {

inline void resetGameStatics() {
    engine::singletons::resetAll();
    SwipeControl::resetStatics();
    TakingScreenShots::resetStatics();
    PlatformManager::resetStatics();
    CoinsGenratesScript::resetStatics();
    menu_seam::resetStatics();
}

// The host the tests run with: a scripted one that keeps every call.
inline engine::ScriptedHost& host() { return *static_cast<engine::ScriptedHost*>(engine::Host::app()); }

inline void installTestHost(std::vector<engine::ScriptedHost::Step> steps = {}) {
    engine::Host::reset();
    engine::Host::install(std::make_unique<engine::ScriptedHost>(std::move(steps)));
    ads::listenToHost();
}

// Before the test's world is built: an empty save in memory and nothing left over.
inline void launchFresh() {
    engine::installPrefs(std::make_unique<engine::MemoryStore>());
    resetGameStatics();
    engine::audio::reset();
    engine::Input::reset();
    engine::Platform::reset();
    engine::Screen::reset();
    engine::RenderSettings::reset();
    installTestHost();
    // An English device whatever the machine's locale, so tests read the English texts
    // unless the save or the test chooses another.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    SettingsPanel::setForcedLanguage(std::nullopt);
    engine::ui::setLanguage(engine::ui::Language::English);
}

// After the test: what it changed goes back as it was.
inline void putBack() {
    engine::Time::setTimeScale(1.0f);
    engine::tween::cancelAll();
    engine::Input::reset();
    engine::Platform::reset();
    engine::Screen::reset();
    engine::RenderSettings::reset();
    engine::installPrefs(nullptr);
    engine::Host::reset();
    engine::log::setEnabled(false);  // as at start; the facade switches it off too
    resetGameStatics();
}

}  // namespace test_support
