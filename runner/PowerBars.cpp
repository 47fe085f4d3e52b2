/*
 * Shows how much of the magnet or the score booster is left, by draining a bar while
 * PlayerPowerManager holds the matching flag up. It is display only: an empty bar ends no power,
 * and PlayerPowerManager refills the bar at each pickup.
 */
#include "runner/PowerBars.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerPowerManager.h"

void PowerBars::awake() { claim(); }

void PowerBars::start() {
    if (MagnetObject) MagnetObject->setActive(false);
    if (ScoreBoosterObject) ScoreBoosterObject->setActive(false);
}

void PowerBars::update() {
    const PlayerPowerManager* powers = engine::linked(PlayerPowerManager::instance);
    const PlayerConstants* tuning = engine::linked(PlayerConstants::instance);
    if (!powers || !tuning) return;
    // One bar at a time: the booster's bar waits while the magnet's shows.
    if (powers->isMagnetEnabled)
        drain(MagnetObject, magnetBar, tuning->magnetPowerDuration);
    else if (powers->isScoreBoostEnabled)
        drain(ScoreBoosterObject, ScoreBoosterBar, tuning->coins2xPowerDuration);
}

void PowerBars::drain(engine::GameObject* group, engine::ui::Image* bar, float duration) {
    if (group) group->setActive(true);
    if (!bar) return;
    if (bar->fillAmount > 0.0f) {
        // Each frame takes off its share of the duration: for 10 s and a 0.02 s frame that is
        // 0.002, so a full bar lasts 500 frames.
        bar->fillAmount = std::max(0.0f, bar->fillAmount - engine::Time::deltaTime() / duration);
        return;
    }
    if (group) group->setActive(false);
    // Left full while hidden, so the bar does not start out empty when its group is next shown.
    bar->fillAmount = 1.0f;
}
