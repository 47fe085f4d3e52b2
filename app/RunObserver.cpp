#include "app/RunObserver.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/GamePlayUI.h"
#include "runner/PlayerScript.h"
#include "track/PlatformManager.h"

namespace {
// A move longer than this in one frame is a placement (a revive), not running.
constexpr float kLongestStep = 5.0f;
}  // namespace

void RunObserver::observe() {
    watchRunState();
    watchRunner();
    watchHud();
}

void RunObserver::watchRunState() {
    using State = GameManager::GameState;
    const State now = GameManager::gameState;
    if (now == State::GameOver && lastState_ == State::Playing) ++crashes_;
    if (now == State::Playing && lastState_ == State::GameOver) ++revives_;
    lastState_ = now;
}

void RunObserver::watchRunner() {
    const PlayerScript* runner = PlayerScript::instance;
    if (!runner || GameManager::gameState != GameManager::GameState::Playing) {
        lastPosition_.reset();
        return;
    }
    const engine::Vec3 p = runner->transform().position();
    if (lastPosition_) {
        const float step = glm::length(engine::Vec2(p.x - lastPosition_->x, p.z - lastPosition_->z));
        if (step < kLongestStep) distance_ += step;
    }
    lastPosition_ = p;
}

void RunObserver::watchHud() {
    const GamePlayUI* hud = GamePlayUI::instance;
    if (hud != hud_.get()) {
        // A new game scene: the last one's coins are final.
        coinsOfEndedRuns_ += hudCoins_;
        hudCoins_ = 0;
        hud_ = hud;
    }
    if (!hud) return;
    hudCoins_ = hud->coinsCollected;
    bestScore_ = std::max(bestScore_, hud->score);
}

void RunObserver::report(RunStats& stats) const {
    stats.score = bestScore_;
    stats.coins = coinsOfEndedRuns_ + hudCoins_;
    stats.distance = distance_;
    stats.crashes = crashes_;
    stats.revives = revives_;
    stats.recycles = PlatformManager::recycleCount;
}
