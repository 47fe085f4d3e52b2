#include "app/RunObserver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Links.h"
#include "engine/core/Transform.h"
#include "game/hud/GamePlayUI.h"
#include "runner/PlayerScript.h"
#include "track/PlatformManager.h"

namespace {
// A move longer than this in one frame is a placement (a revive), not running.
constexpr float kLongestStep = 5.0f;
// A jump longer than this starts a new straight: a revive puts the runner back at a
// checkpoint, while steering at full tilt in a long frame moves it several metres.
constexpr float kPlacement = 20.0f;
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
    const PlayerScript* runner = engine::mayLack(PlayerScript::instance);  // none in the menu
    if (runner) watchSideways(runner->transform().position(), runner->transform().forward());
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

// Positive to the runner's right, from where it stood at the scene's start (the road's
// centre); a new heading or a placement (a revive) starts a new straight.
void RunObserver::watchSideways(const engine::Vec3& p, const engine::Vec3& forward) {
    // Roads run along the axes; the runner's own facing may lean while it steers.
    const engine::Vec3 heading = std::abs(forward.x) > std::abs(forward.z)
                                     ? engine::Vec3(forward.x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f)
                                     : engine::Vec3(0.0f, 0.0f, forward.z > 0.0f ? 1.0f : -1.0f);
    const bool placed = lastSeen_ && glm::length(engine::Vec2(p.x - lastSeen_->x, p.z - lastSeen_->z)) >= kPlacement;
    lastSeen_ = p;
    if (placed || heading != straightHeading_) {
        straightStart_ = p;
        straightHeading_ = heading;
    }
    const engine::Vec3 right(heading.z, 0.0f, -heading.x);
    lateral_ = glm::dot(p - straightStart_, right);
}

void RunObserver::watchHud() {
    const GamePlayUI* hud = engine::mayLack(GamePlayUI::instance);  // none in the menu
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
    stats.runnerLateral = lateral_;
    stats.crashes = crashes_;
    stats.revives = revives_;
    stats.recycles = PlatformManager::recycleCount;
}
