/*
 * Turns the stored state of each mission into the look of its entry in the popup.
 */
#include "progression/MissionsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "progression/Mission.h"

std::string missionKey(int i) { return "Mission" + std::to_string(i); }

void MissionsPanel::start() { ShowStates(); }

void MissionsPanel::ShowStates() {
    for (int i = 0; i < totalMission; ++i) {
        Mission* entry = mission[static_cast<size_t>(i)];
        // An entry without a collect button is skipped whole, its tick included.
        if (!entry || !entry->coinsBtn) continue;
        const std::string state = engine::prefs().getString(missionKey(i));
        auto* button = entry->coinsBtn->getComponent<engine::ui::Button>();
        // The three states are matched by exact spelling, and a value that is none of them leaves
        // the entry as it stands.
        if (state == "locked" && button) button->setInteractable(false);
        if (state == "Unlocked" && button) button->setInteractable(true);
        if (state == "Completed") {
            entry->coinsBtn->setActive(false);
            if (entry->tick) entry->tick->setActive(true);
        }
    }
}
