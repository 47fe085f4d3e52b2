#pragma once
// The store's power upgrades: coins buy longer magnets, shields and score boosters. Each
// upgrade adds 3 s to the power, doubles the next price and fills a fifth of the power's
// bar; a full bar takes no more, shows "MAX" in place of its price and answers a press
// with its own notice. The number bought per power is saved ("MagnetUpgrades",
// "ShieldUpgrades", "ScoreBoosterUpgrades"), so upgrades survive a restart; the run reads
// the new durations when its scene next starts.
//
// Links are set by the menu's builder and point into the menu scene, except the three
// records, which live for the whole process.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
struct PowerUpgrades;

class PowerUpgradeManager : public engine::Component, public engine::Singleton<PowerUpgradeManager> {
public:
    static constexpr int kSteps = 5;
    static constexpr float kStepFill = 1.0f / kSteps;
    static constexpr float kStepSeconds = 3.0f;
    static constexpr float kNoticeSeconds = 0.5f;
    // The save keys of the upgrades bought, by handler value: magnet, shield, score booster.
    static constexpr std::array<const char*, 3> kSaveKeys{"MagnetUpgrades", "ShieldUpgrades", "ScoreBoosterUpgrades"};

    PowerUpgrades* MagnetPower = nullptr;
    PowerUpgrades* ShieldPower = nullptr;
    PowerUpgrades* ScoreBoosterPower = nullptr;
    engine::ui::Image* MagnetBarSliderImage = nullptr;
    engine::ui::Image* ShieldBarSliderImage = nullptr;
    engine::ui::Image* ScoreBoosterBarSliderImage = nullptr;
    engine::GameObject* notEnounghCoins = nullptr;
    engine::GameObject* fullyUpgraded = nullptr;  // the notice for a press on a full bar
    engine::ui::Text* MagnetText = nullptr;
    engine::ui::Text* Coin2XText = nullptr;
    engine::ui::Text* ShieldText = nullptr;  // the shield's button: no price, "MAX" once full
    engine::GameObject* doneParticle = nullptr;

    static PowerUpgradeManager* Instance();

    void awake() override;
    void start() override;

    // value 0 magnet, 1 shield, 2 score booster; anything else does nothing.
    void OnPowerUpUpgradeButtonClick(int value);
    void doneParticleFunc();
    void NotEnoughCoinHide();
    void HideParticle();
    void FullyUpgradedHide();

    // A record after `level` upgrades from its starting values (level clamped to 0..5).
    static PowerUpgrades upgraded(const PowerUpgrades& start, int level);
    // Upgrades bought so far, from the record's bar.
    static int level(const PowerUpgrades& record);
    // The saved number of upgrades of a power (0 when none is saved).
    static int savedLevel(int value);

private:
    void refreshLabels();
};
