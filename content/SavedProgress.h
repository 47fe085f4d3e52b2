#pragma once
// What the save file keeps of the player's progress beyond the stores' own keys: the
// selected and owned characters, the power upgrades, the sound switch and the settings.
// Read once when the session starts; every change is
// written when it happens.
class GameManager;

namespace content {

void loadSavedProgress(GameManager& manager);

}  // namespace content
