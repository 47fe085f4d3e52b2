/*
 * Pays a finished mission once. The stored state moves from "Unlocked" to "Completed" in the same
 * transaction as the coins, and the label, sounds, sparkle and menu marker follow after the
 * commit.
 */
#include "progression/Mission.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Saturating.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "persistence/GameStats.h"
#include "progression/MenuSeam.h"
#include "progression/MissionsPanel.h"
#include "progression/PowerUpgradeManager.h"
#include "engine/storage/Transaction.h"

void Mission::MissionClick(int i) {
    engine::KeyValueStore& store = engine::prefs();
    // The stored state decides, not the button's visibility, so a second click finds "Completed"
    // and returns before a transaction is opened.
    if (store.getString(missionKey(i)) != "Unlocked") return;
    engine::Transaction reward(store);
    if (coinsBtn) coinsBtn->setActive(false);
    if (tick) tick->setActive(true);
    store.setString(missionKey(i), "Completed");
    GameManager* manager = engine::linked(GameManager::instance());
    // The sum saturates, so a very large balance stops at the limit instead of overflowing.
    if (manager && manager->gamestats) manager->gamestats->CoinsCount(engine::saturatingAdd(manager->gamestats->CoinsCount(), coinsOnCompletion));
    reward.commit();
    menu_seam::showBalance();
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PowerUpPickFun();
    // The upgrade shop's success effect: the pick sound once more and its sparkle.
    if (PowerUpgradeManager* shop = engine::linked(PowerUpgradeManager::Instance())) shop->doneParticleFunc();
    // Cleared along with the menu's marker, now that the completed mission has been collected.
    if (manager) manager->missionCompleteCheck = false;
    menu_seam::missionRewardTaken();
}
