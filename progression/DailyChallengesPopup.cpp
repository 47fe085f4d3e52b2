/*
 * Opens and closes the daily-challenge popup and pays out its waiting reward. The reward state and
 * step come from GameStats, where _DailyChallengeManager puts them when a word is completed. start
 * sets the button from that state, and a click turns a ready reward into coins, then has menu_seam
 * refresh the menu.
 */
#include "progression/DailyChallengesPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "ads/AdEmpty.h"
#include "game/GameManager.h"
#include "persistence/GameStats.h"
#include "progression/MenuSeam.h"
#include "engine/storage/Transaction.h"


namespace {

// _DailyChallengeManager.cpp has its own copies of these two constants for the amount it shows, so
// change both together or the label and the payment will differ.
constexpr int kCoinsPerStep = 500;
constexpr int kMaxRewardStep = 7;

GameStats* stats() {
    GameManager* manager = engine::linked(GameManager::instance());
    return manager ? manager->gamestats : nullptr;
}

}  // namespace

DailyChallengesPopup* DailyChallengesPopup::instance() { return found(); }

void DailyChallengesPopup::awake() { claim(); }

void DailyChallengesPopup::start() {
    GameStats* balance = stats();
    // Without stats the state counts as 0 and the button is hidden.
    const int state = balance ? balance->RewardDailyChallenge() : 0;
    if (state == 0 && rewardBtn) rewardBtn->setActive(false);
    if (state == 1 && rewardBtn) rewardBtn->setActive(true);
    if (state == 2) RewardGain();
}

void DailyChallengesPopup::OnDailyChallengesButtonClicked() {
    if (DailyChallenges) menu_seam::openPopup(*DailyChallenges);
}

void DailyChallengesPopup::OnCrossButtonClicked() {
    if (DailyChallenges) DailyChallenges->setActive(false);
    // openPopup refuses while this flag is set, so closing has to clear it or no popup could be
    // opened through it again.
    menu_seam::setPopupOpen(false);
    if (auto* ads = engine::linked(AdEmpty::Instance)) ads->ADShowNative(true);
}

// Pays only a reward that is waiting, so it is taken once.
void DailyChallengesPopup::rewardBtnClick() {
    // Groups the coins and the change to state 2, so that the payment and the mark that it was
    // taken are committed together.
    engine::Transaction reward;
    GameStats* balance = stats();
    if (balance && balance->RewardDailyChallenge() == 1) {
        const int step = balance->GetRewardDailyChallenge();
        if (step >= 1 && step <= kMaxRewardStep) {
            // Step 3 pays 500 * 3 = 1500 coins and step 7 pays 3500. A step outside 1 to 7 pays
            // nothing and leaves the state at 1.
            balance->CoinsCount(engine::saturatingAdd(balance->CoinsCount(), kCoinsPerStep * step));
            balance->RewardDailyChallenge(2);
            if (rewardBtn) rewardBtn->setActive(false);
        }
    }
    reward.commit();
    menu_seam::showBalance();
    menu_seam::dailyRewardTaken();
}

void DailyChallengesPopup::RewardGain() {
    if (rewardBtn) rewardBtn->setActive(false);
}

