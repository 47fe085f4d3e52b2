#include "content/SavedProgress.h"

#include <vector>

#include "content/PowerUpgradeAssets.h"
#include "content/characters/Characters.h"
#include "content/menu/MenuWidgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "menus/CharacterSelectionScript.h"
#include "menus/SettingsPanel.h"

namespace content {

void loadSavedProgress(GameManager& manager) {
    std::vector<bool> initial(static_cast<size_t>(characterCount()), false);
    initial[0] = true;  // the first runner is everyone's
    CharacterSelectionScript& owned = characterSelection();
    owned.load(initial);
    // GameStats' "playerSelect", read without the getter's default write, so loading
    // changes nothing in the save. A selection the save cannot back (not owned, out of
    // range) falls back to the first runner.
    const int selected = engine::prefs().getInt("playerSelect", 0);
    manager.selectedCharacter = owned.owns(selected) ? selected : 0;
    loadPowerUpgrades();
    SettingsPanel::applySaved();
    // Sound stays off across restarts once the player switched it off.
    engine::AudioListener::setVolume(engine::prefs().getInt("SoundStatus", 1) == 0 ? 0.0f : 1.0f);
}

}  // namespace content
