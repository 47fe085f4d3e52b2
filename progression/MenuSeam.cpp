/*
 * Lets the popups update the main menu without holding its objects themselves. The menu passes its
 * label and buttons to link, and later calls look them up through checked references and skip
 * those that are gone. The popup flag is different: it lives in MainMenu as a static, so unlink
 * leaves it alone and only resetStatics clears both.
 */
#include "progression/MenuSeam.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/ui/ScaleTransition.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/GameManager.h"
#include "menus/MainMenu.h"
#include "persistence/GameStats.h"

namespace menu_seam {
namespace {

// Checked references: the menu's objects go with its scene.
engine::Ref<engine::ui::Text> gCoins;
engine::Ref<> gMissionBtn;
engine::Ref<> gMissionSplash;
engine::Ref<> gDailyBtn;

// Disables the pulse component without removing it, and does nothing for a button that has none.
void stopPulse(engine::GameObject* button) {
    if (!button) return;
    if (auto* pulse = button->getComponent<engine::ui::ScaleTransition>()) pulse->setEnabled(false);
}

}  // namespace

// Replaces all four references at once, so a field left null in objects drops the earlier link;
// unlink relies on this by passing an empty set.
void link(const MenuObjects& objects) {
    gCoins.set(objects.currentCoinsText);
    gMissionBtn.set(objects.missionBtn);
    gMissionSplash.set(objects.missionCompleteSplash);
    gDailyBtn.set(objects.dailyChallengeBtn);
}

void unlink() { link({}); }

bool isPopupOpen() { return MainMenu::isPopupOpen; }

void setPopupOpen(bool open) { MainMenu::isPopupOpen = open; }

bool openPopup(engine::GameObject& popup) {
    if (MainMenu::isPopupOpen) return false;
    MainMenu::isPopupOpen = true;
    popup.setActive(true);
    // The scale is set to zero before the tween starts, so the popup grows from nothing instead of
    // from the size it was left at.
    popup.transform().setLocalScale(engine::Vec3(0.0f));
    engine::tween::scale(popup, engine::Vec3(1.0f), MainMenu::kPopupGrowSeconds, engine::tween::Ease::OutBack);
    return true;
}

// Reads the balance from the stats at the time of the call, so call it after the coins have
// changed.
void showBalance() {
    GameManager* manager = engine::linked(GameManager::instance());
    if (engine::ui::Text* coins = gCoins.get(); coins && manager && manager->gamestats)
        coins->text = std::to_string(manager->gamestats->CoinsCount());
}

void missionRewardTaken() {
    stopPulse(gMissionBtn.get());
    if (engine::GameObject* splash = gMissionSplash.get()) splash->setActive(false);
}

void dailyRewardTaken() { stopPulse(gDailyBtn.get()); }

void resetStatics() {
    MainMenu::isPopupOpen = false;
    unlink();
}

}  // namespace menu_seam
