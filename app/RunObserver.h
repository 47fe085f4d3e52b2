#pragma once
// Watches the game from outside, frame by frame, for the --stats line: crashes, revives,
// the distance the runner covered, the best score and the coins of every run.
#include <optional>

#include "app/RunStats.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/GameManager.h"

class GamePlayUI;

class RunObserver {
public:
    // Call after every frame.
    void observe();
    // Writes what was seen into the stats.
    void report(RunStats& stats) const;

private:
    void watchRunState();
    void watchRunner();
    void watchHud();

    GameManager::GameState lastState_ = GameManager::GameState::None;
    std::optional<engine::Vec3> lastPosition_;
    // The HUD of the run being watched; a checked reference, because a reloaded scene's
    // HUD may sit at the address of the last one.
    engine::Ref<const GamePlayUI> hud_;
    int hudCoins_ = 0;
    int coinsOfEndedRuns_ = 0;
    int bestScore_ = 0;
    int crashes_ = 0;
    int revives_ = 0;
    double distance_ = 0.0;
};
