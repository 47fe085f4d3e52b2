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
    void watchSideways(const engine::Vec3& position, const engine::Vec3& forward);
    void watchHud();

    GameManager::GameState lastState_ = GameManager::GameState::None;
    std::optional<engine::Vec3> lastPosition_;
    // Where the runner's current straight began (the scene's start, or its last turn or
    // revive) and its heading there: the runner's sideways offset is measured from it.
    std::optional<engine::Vec3> lastSeen_;
    engine::Vec3 straightStart_{0.0f};
    engine::Vec3 straightHeading_{0.0f};
    double lateral_ = 0.0;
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
