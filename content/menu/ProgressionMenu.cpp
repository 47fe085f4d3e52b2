/*
 * Puts the missions and daily-challenge popups under one canvas with sorting order 5, then hands
 * the missions panels and the daily manager's object to the main menu.
 */
#include "content/menu/ProgressionMenu.h"

#include "content/UiBuilder.h"
#include "content/menu/DailyChallengesPopup.h"
#include "content/menu/MenuParts.h"
#include "content/menu/MissionsPopup.h"
#include "engine/ui/Canvas.h"
#include "menus/MainMenu.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/MenuSeam.h"
#include "progression/_DailyChallengeManager.h"

namespace content {

void buildProgressionMenu(const MenuParts& parts) {
    GameObject& popups = parts.b.scene().createObject("ProgressionPopups");
    popups.addComponent<ui::Canvas>().sortingOrder = 5;
    const MissionsPopups missions = buildMissionsPopups(parts.b, popups);
    const DailyPopupParts daily = buildDailyChallengesPopup(parts.b, popups);
    MainMenu& menu = parts.menu;
    menu.missionPannel = missions.missionPannel;
    menu.ObjectivePanel = missions.ObjectivePanel;
    // Without a manager the menu's field is left as it was.
    if (daily.manager) menu.dailyChallengeManager = &daily.manager->gameObject();
    // Copies the popup pointer into the handler, since the local `daily` is gone by the time a
    // click comes.
    setClick(parts.dailyButton, [popup = daily.popup] { popup->OnDailyChallengesButtonClicked(); });
    menu_seam::link({menu.currentCoinsText, menu.missionBtn, menu.missionCompleteSplash, menu.dailyChallengeBtn});
}

}  // namespace content
