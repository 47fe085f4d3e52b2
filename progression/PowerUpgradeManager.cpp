/*
 * Sells upgrade steps for three powers, using one index for record, bar and save key. A purchase
 * changes the record, takes the coins and saves the step count in one transaction, then redraws
 * the bar and labels. Only the count is saved; savedLevel reads it back and upgraded can rebuild
 * fill, price and duration from starting values. Short notices and the sparkle are shown at once
 * and hidden by a delayed call.
 */
#include "progression/PowerUpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "menus/MainMenu.h"
#include "persistence/GameStats.h"
#include "runner/PowerUpgrades.h"
#include "engine/storage/Transaction.h"

PowerUpgradeManager* PowerUpgradeManager::Instance() { return found(); }

void PowerUpgradeManager::awake() {
    // Claims the slot only when it is empty, so a manager that is already registered keeps it.
    if (!instance) claim();
}

void PowerUpgradeManager::start() {
    if (MagnetBarSliderImage && MagnetPower) MagnetBarSliderImage->fillAmount = MagnetPower->currentPowerSliderValue;
    if (ShieldBarSliderImage && ShieldPower) ShieldBarSliderImage->fillAmount = ShieldPower->currentPowerSliderValue;
    if (ScoreBoosterBarSliderImage && ScoreBoosterPower)
        ScoreBoosterBarSliderImage->fillAmount = ScoreBoosterPower->currentPowerSliderValue;
    refreshLabels();
}

namespace {

// Counts whole steps through level instead of comparing the float fill with 1.
bool full(const PowerUpgrades& record) { return PowerUpgradeManager::level(record) >= PowerUpgradeManager::kSteps; }

void showPrice(engine::ui::Text* label, const PowerUpgrades* record) {
    if (!label || !record) return;
    if (full(*record)) {
        label->say("store.max");
        return;
    }
    label->say("");  // a number, the same in every language
    label->text = std::to_string(record->priceToUpgradePower);
}

}  // namespace

void PowerUpgradeManager::refreshLabels() {
    showPrice(MagnetText, MagnetPower);
    showPrice(Coin2XText, ScoreBoosterPower);
    if (ShieldText && ShieldPower) ShieldText->say(full(*ShieldPower) ? "store.max" : "store.upgrade");
}

void PowerUpgradeManager::OnPowerUpUpgradeButtonClick(int value) {
    // These arrays and kSaveKeys must keep the same order, because one index picks from all three.
    const std::array<PowerUpgrades*, 3> records{MagnetPower, ShieldPower, ScoreBoosterPower};
    const std::array<engine::ui::Image*, 3> bars{MagnetBarSliderImage, ShieldBarSliderImage, ScoreBoosterBarSliderImage};
    if (value < 0 || value > 2) return;
    const auto i = static_cast<size_t>(value);
    engine::Transaction purchase;
    PowerUpgrades* record = records[i];
    engine::ui::Image* bar = bars[i];
    GameManager* manager = engine::linked(GameManager::instance());
    GameStats* stats = manager ? manager->gamestats : nullptr;
    // Tested before the coins, so a full power gets its own notice even when the player could not
    // pay.
    if (record && bar && bar->fillAmount >= 1.0f) {
        if (fullyUpgraded) fullyUpgraded->setActive(true);
        invoke("FullyUpgradedHide", kNoticeSeconds, [this] { FullyUpgradedHide(); });
        return;
    }
    // The null tests come first because the price is read through record and stats. A missing link
    // therefore ends in the same notice as too few coins.
    if (!record || !bar || !stats || stats->CoinsCount() < record->priceToUpgradePower) {
        if (notEnounghCoins) notEnounghCoins->setActive(true);
        invoke("NotEnoughCoinHide", kNoticeSeconds, [this] { NotEnoughCoinHide(); });
        return;
    }
    // Snapped to whole fifths, so five steps make exactly a full bar.
    record->currentPowerSliderValue = std::min(1.0f, static_cast<float>(level(*record) + 1) * kStepFill);
    // The price must be taken before the next line doubles it: at a price of 100 the player pays
    // 100 and the next step costs 200.
    stats->CoinsCount(stats->CoinsCount() - record->priceToUpgradePower);
    record->priceToUpgradePower *= 2;
    if (MainMenu* menu = engine::linked(MainMenu::Instance())) menu->showCoins();
    record->powerTime += kStepSeconds;
    // The record already holds the new fill here, so this saves the count including the step just
    // bought.
    engine::prefs().setInt(kSaveKeys[i], level(*record));
    purchase.commit();
    doneParticleFunc();
    // The full-bar test at the top reads this fill, so it must follow the record after each
    // purchase.
    bar->fillAmount = record->currentPowerSliderValue;
    refreshLabels();
}

// Also called by Mission when a reward is collected, so it must not depend on a purchase.
void PowerUpgradeManager::doneParticleFunc() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PowerUpPickFun();
    if (doneParticle) doneParticle->setActive(true);
    invoke("HideParticle", kNoticeSeconds, [this] { HideParticle(); });
}

void PowerUpgradeManager::NotEnoughCoinHide() {
    if (notEnounghCoins) notEnounghCoins->setActive(false);
}

void PowerUpgradeManager::FullyUpgradedHide() {
    if (fullyUpgraded) fullyUpgraded->setActive(false);
}

void PowerUpgradeManager::HideParticle() {
    if (doneParticle) doneParticle->setActive(false);
}

int PowerUpgradeManager::level(const PowerUpgrades& record) {
    // Rounding absorbs float error that truncation would turn into a lost step: a fill of 0.59
    // gives 2.95 and counts as 3, not 2. The clamp keeps the result within 0 to 5.
    return std::clamp(static_cast<int>(std::lround(record.currentPowerSliderValue * kSteps)), 0, kSteps);
}

// Works on a copy, so start is unchanged. Two steps from an empty bar give a fill of 0.4, four
// times the price and 6 more seconds. The step rules repeat those of OnPowerUpUpgradeButtonClick
// and must change with them.
PowerUpgrades PowerUpgradeManager::upgraded(const PowerUpgrades& start, int steps) {
    PowerUpgrades r = start;
    for (int k = std::clamp(steps, 0, kSteps); k > 0 && level(r) < kSteps; --k) {
        r.currentPowerSliderValue = static_cast<float>(level(r) + 1) * kStepFill;
        r.priceToUpgradePower *= 2;
        r.powerTime += kStepSeconds;
    }
    return r;
}

int PowerUpgradeManager::savedLevel(int value) {
    if (value < 0 || value > 2) return 0;
    // The clamp bounds a stored count that is out of range: 9 reads as 5 and -1 as 0.
    return std::clamp(engine::prefs().getInt(kSaveKeys[static_cast<size_t>(value)], 0), 0, kSteps);
}
