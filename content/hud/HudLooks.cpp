#include "content/hud/HudLooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/TouchScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "persistence/GameStats.h"

namespace content {

void CoinPriceLook::update() {
    const GameManager* manager = GameManager::instance();
    if (!image || !manager || !manager->gamestats) return;
    image->color = manager->gamestats->CoinsCount() >= manager->saveMeCoins ? affordable : unaffordable;
}

void DailyPanelPlace::start() {
    if (auto* rect = gameObject().getComponent<engine::ui::RectTransform>()) built_ = rect->anchoredPosition;
    lateUpdate();
}

void DailyPanelPlace::lateUpdate() {
    auto* rect = gameObject().getComponent<engine::ui::RectTransform>();
    if (!rect || rect->sizeDelta.x <= 0.0f) return;
    const float canvasWidth = engine::ui::Canvas::screenSize().x / engine::ui::Canvas::scaleAt(transform());
    const float fit = std::min(1.0f, (canvasWidth - kLeftReach - kRightReach) / rect->sizeDelta.x);
    const bool up = fit >= kSmallest;
    rect->anchoredPosition = up ? engine::Vec2((kLeftReach - kRightReach) * 0.5f, -kTopGap) : built_;
    transform().setLocalScale(engine::Vec3(up ? fit : 1.0f, up ? fit : 1.0f, 1.0f));
}

void StartHintText::update() {
    const bool touch = engine::touchScreen();
    if (moves) moves->say(touch ? "hint.moves_touch" : "hint.moves_keys");
    if (steering) steering->say(touch ? "hint.steer_touch" : "hint.steer_keys");
}

}  // namespace content
