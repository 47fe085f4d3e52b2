/*
 * Asks the linked advert object for the interstitial, and only logs when there is none.
 */
#include "game/hud/GameOver.h"

#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "ads/AdEmpty.h"
#include "ads/AdsManager.h"

void GameOver::onEnable() {
    engine::log::debug("游戏结束");
    if (auto* ads = engine::linked(AdEmpty::Instance)) ads->ADShowChaPing();
}
