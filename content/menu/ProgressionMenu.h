#pragma once
// The missions and daily-word popups of the main menu, on a canvas of their own drawn over
// the menu, wired to the menu's missions and daily-word buttons.
namespace content {

struct MenuParts;

void buildProgressionMenu(const MenuParts& parts);

}  // namespace content
