#pragma once
// What a builder of a main-menu popup gets: the shared builder, the menu canvas (a popup
// added to it draws over the menu and its other popups) and the menu with its links.
// Popups made elsewhere plug in from one line in buildMainMenuScene:
//
//     void buildMissionPopups(const MenuParts& parts);   // sets parts.menu.missionPannel ...
//
// The menu's buttons for them already exist and do nothing (logged once) until their
// popup is linked. Buttons whose handler lives elsewhere
// (the daily popup, the chest, the privacy panel) are here too, for their builder to give
// a click: setClick(parts.chestButton, ...).
// A popup of theirs opens with parts.menu.openPopup(popup), the menu's grow-in under the
// one popup flag.
#include <functional>

#include "content/UiBuilder.h"

class MainMenu;

namespace content {

struct MenuParts {
    Builder& b;
    GameObject& canvas;
    MainMenu& menu;
    GameObject& dailyButton;    // "OnDailyChallengesButtonClicked" on the menu screen
    GameObject& chestButton;    // "ShowChestPanel" on the menu screen
    GameObject& privacyButton;  // "ShowExtraInfoPanel" in the settings popup
    GameObject& consentAccept;  // the consent popup's accept button ("AccetptButton")
};

// Replaces what a button does when clicked (the click sound stays the caller's choice).
void setClick(GameObject& button, std::function<void()> onClick);

}  // namespace content
