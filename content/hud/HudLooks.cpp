#include "content/hud/HudLooks.h"

#include "engine/input/TouchScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "persistence/GameStats.h"

namespace content {

void CoinPriceLook::update() {
    const GameManager* manager = GameManager::instance();
    if (!image || !manager || !manager->gamestats) return;
    image->color = manager->gamestats->CoinsCount() >= manager->saveMeCoins ? affordable : unaffordable;
}

void StartHintText::update() {
    const bool touch = engine::touchScreen();
    if (moves) moves->text = touch ? "SWIPE  ↑ jump   ↓ roll   ← → turn" : "↑ W jump   ↓ S roll   ← → A D turn";
    if (steering) steering->text = touch ? "TILT TO STEER" : "HOLD Q / E TO STEER";
}

}  // namespace content
