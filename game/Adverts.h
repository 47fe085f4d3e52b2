#pragma once
// The game's requests to the host app's adverts, in one place. Until the host bridge is
// wired, requests are recorded and a rewarded video pays at once, which is what the game
// does whenever adverts are not live.
#include <functional>
#include <string>
#include <vector>

#include "game/GameManager.h"

namespace adverts {

void showNative(bool show);
void showInterstitial();
void reportGameState(eGameStates state);
// Shows the reward prompt; onReward runs at most once, when the video has been watched.
void showRewardPanel(const std::string& prompt, std::function<void()> onReward);

// What was requested, oldest first, for tests ("native:1", "interstitial", "state:1", "reward:...").
const std::vector<std::string>& requests();
void clearRequests();

}  // namespace adverts
