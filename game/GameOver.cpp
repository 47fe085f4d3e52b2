/*
 * Requests an interstitial through the adverts functions on every enable.
 */
#include "game/GameOver.h"

#include "engine/core/Log.h"
#include "game/Adverts.h"

void GameOver::onEnable() {
    engine::log::debug("游戏结束");
    adverts::showInterstitial();
}
