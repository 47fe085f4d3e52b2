/*
 * Restyles HUD elements from the current state on each frame: the colour of a price button, the
 * place and size of a panel, and the wording of the start hints. Nothing is remembered between
 * frames, so a new balance, window size or input device shows without any notification.
 */
#include "content/hud/HudLooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/input/TouchScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "persistence/GameStats.h"

namespace content {

void CoinPriceLook::update() {
    const GameManager* manager = engine::linked(GameManager::instance());
    if (!image || !manager || !manager->gamestats) return;
    image->color = manager->gamestats->CoinsCount() >= manager->saveMeCoins ? affordable : unaffordable;
}

void DailyPanelPlace::lateUpdate() {
    auto* rect = gameObject().getComponent<engine::ui::RectTransform>();
    if (!rect || rect->sizeDelta.x <= 0.0f || rect->sizeDelta.y <= 0.0f) return;
    const engine::Vec2 size = rect->sizeDelta;
    // Dividing by the scale gives canvas units, the units of the sizes and gaps below.
    const engine::Vec2 canvas = engine::ui::Canvas::safeRect().size() / engine::ui::Canvas::scaleAt(transform());
    const float fitWidth = (canvas.x - kLeftReach - kRightReach) / size.x;
    const float fitHeight = (canvas.y * kTopBand - kTopGap) / size.y;
    // On a 1920 by 1080 canvas an 800 by 200 panel gets min(1, 1.05, 0.876), so it stays on top at
    // 0.876; a canvas 1080 wide leaves no width between the bars and gives 0.
    const float fit = std::min({1.0f, fitWidth, fitHeight});
    float scale = fit;
    if (fit >= kSmallest) {
        rect->anchorAt({0.5f, 1.0f}, size, {(kLeftReach - kRightReach) * 0.5f, -kTopGap});
    } else {
        rect->anchorAt({0.5f, 0.0f}, size, {0.0f, kBottomGap});
        scale = std::min(1.0f, canvas.x * 0.9f / size.x);
    }
    transform().setLocalScale(engine::Vec3(scale, scale, 1.0f));
}

void StartHintText::update() {
    const bool touch = engine::touchScreen();
    if (moves) moves->say(touch ? "hint.moves_touch" : "hint.moves_keys");
    const bool skippable = hud && hud->introSkippable();
    if (steering)
        steering->say(touch ? (skippable ? "hint.steer_touch_skip" : "hint.steer_touch")
                            : (skippable ? "hint.steer_keys_skip" : "hint.steer_keys"));
}

}  // namespace content
