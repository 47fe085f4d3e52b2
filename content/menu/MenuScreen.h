#pragma once
// The main menu's own screen: the coin and best-score pills, the title, the side buttons
// of the menu's popups, settings and the play button.
#include <vector>

#include "content/UiBuilder.h"

class MainMenu;

namespace content {

struct MenuScreenParts {
    GameObject* screen = nullptr;  // the parent of everything on the menu's own screen
    GameObject* dailyButton = nullptr;
    GameObject* chestButton = nullptr;
    GameObject* title = nullptr;  // title, best score and play button: arranged by MenuLayout
    GameObject* bestScore = nullptr;
    GameObject* play = nullptr;
    std::vector<GameObject*> sideButtons;  // three a side, top to bottom, the left ones first
};

MenuScreenParts buildMenuScreen(Builder& b, GameObject& canvas, MainMenu& menu);

}  // namespace content
