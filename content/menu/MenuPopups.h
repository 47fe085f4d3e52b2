#pragma once
// The main menu's own popups: quit, settings with the privacy-consent popups, the store
// with the power upgrades, and character selection.
#include "content/UiBuilder.h"

class MainMenu;
class PowerUpgradeManager;

namespace content {

void buildQuitPopup(Builder& b, GameObject& canvas, MainMenu& menu);
// Returns the privacy-information button, which the privacy panel's builder wires.
GameObject& buildSettingsPopup(Builder& b, GameObject& canvas, MainMenu& menu);
// Returns the consent popup's accept button.
GameObject& buildConsentPopups(Builder& b, GameObject& canvas, MainMenu& menu);
void buildStorePopup(Builder& b, GameObject& canvas, MainMenu& menu, PowerUpgradeManager& upgrades);
// `showroom` is the 3D spot where the browsed character stands; `screen` is the menu's own
// screen, which steps aside while the popup is open.
void buildSelectionPopup(Builder& b, GameObject& canvas, MainMenu& menu, GameObject& showroom, GameObject& screen);

}  // namespace content
