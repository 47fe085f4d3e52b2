#pragma once
// What a test of game scenes sets up before it and puts back after it, so each one starts
// as a fresh launch: the engine's process-wide state (prefs, audio, input, platform,
// screen, render settings, tweens, time scale, the host app and what was asked of it) and every game class's
// static singletons.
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
#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/AdsManager.h"
#include "ads/ExtraInfoModule.h"
#include "ads/HostMessages.h"
#include "engine/core/Log.h"
#include "engine/platform/Host.h"
#include "engine/platform/ScriptedHost.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "menus/MainMenu.h"
#include "menus/SaveMePopUp.h"
#include "menus/SettingsPanel.h"
#include "progression/PowerUpgradeManager.h"
#include "persistence/DataPresistance.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/MenuSeam.h"
#include "progression/_DailyChallengeManager.h"
#include "progression/_ObjectiveManager.h"
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/PowerBars.h"
#include "runner/SwipeControl.h"
#include "runner/TakingScreenShots.h"
#include "track/CoinSpawner.h"
#include "track/CoinsGenratesScript.h"
#include "track/ObjectPoolingManager.h"
#include "track/PlatformManager.h"
#include "track/PowerUpGenerator.h"
#include "track/UpperCoinsScript.h"

namespace test_support {

inline void resetGameStatics() {
    GameManager::resetStatics();
    SoundManager::resetStatics();
    DataPresistance::resetStatics();
    GamePlayUI::resetStatics();
    SaveMePopUp::resetStatics();
    MainMenu::resetStatics();
    PowerUpgradeManager::resetStatics();
    PlayerConstants::resetStatics();
    PlayerScript::resetStatics();
    SwipeControl::resetStatics();
    PlayerCollisionDetector::resetStatics();
    PlayerPowerManager::resetStatics();
    PlayerAnimationController::resetStatics();
    PowerBars::resetStatics();
    TakingScreenShots::resetStatics();
    PlatformManager::resetStatics();
    CoinSpawner::resetStatics();
    PowerUpGenerator::resetStatics();
    ObjectPoolingManager::resetStatics();
    UpperCoinsScript::resetStatics();
    CoinsGenratesScript::resetStatics();
    _ObjectiveManager::resetStatics();
    _DailyChallengeManager::resetStatics();
    DailyChallengesPopup::resetStatics();
    menu_seam::resetStatics();
    AdEmpty::resetStatics();
    AdsManager::resetStatics();
    Orvel::AdModule::AdModuleManager::resetStatics();
    ExtraInfoModule::resetStatics();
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
