/*
 * Requests pile up as strings in one shared list until clearRequests() empties it.
 */
#include "game/Adverts.h"

namespace adverts {
namespace {
std::vector<std::string> gRequests;
}

void showNative(bool show) { gRequests.push_back(show ? "native:1" : "native:0"); }

void showInterstitial() { gRequests.push_back("interstitial"); }

void reportGameState(eGameStates state) { gRequests.push_back("state:" + std::to_string(static_cast<int>(state))); }

void showRewardPanel(const std::string& prompt, std::function<void()> onReward) {
    // Recorded before the callback runs, so requests made inside onReward come after this entry.
    gRequests.push_back("reward:" + prompt);
    if (onReward) onReward();
}

const std::vector<std::string>& requests() { return gRequests; }

void clearRequests() { gRequests.clear(); }

}  // namespace adverts
