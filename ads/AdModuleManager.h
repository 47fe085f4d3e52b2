#pragma once
// Decides whether and when a chest panel shows, and which one: the portrait layout on an
// upright screen, the landscape one otherwise. Guards, each set in the scene: only while
// the host enables adverts, only once per installation ("HasBeenShowChestPanel"), and a
// cool-down after each showing. One module per scene; a second one stays inert.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

class ADButton;

namespace Orvel::AdModule {

class ChestPanel;

class AdModuleManager : public engine::Component, public engine::Singleton<AdModuleManager> {
public:
    struct Settings {
        bool showChestOnGameStart = false;
        bool showChestOnlyOnce = false;
        bool showChestHaveCD = false;
        float showChestCD = 300.0f;
        bool activeByEnableAD = false;
    };

    AdModuleManager() = default;
    explicit AdModuleManager(Settings settings) : settings_(settings) {}

    bool EnableAD = false;
    bool debugAdTag = false;
    engine::ScreenOrientation debugScreenOrientation = engine::ScreenOrientation::Portrait;

    // The registered module; when none is, a bare one without panels is made.
    static AdModuleManager* Instance();
    // The registered module only (host messages go to it), or null.
    static AdModuleManager* registered();

    void setPanels(ChestPanel* portrait, ChestPanel* landscape);
    ChestPanel* currentChestPanel() const { return currentChestPanel_.get(); }
    engine::ScreenOrientation ScreenOrientation() const;
    float cooldownLeft() const { return chestCDTimer; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // rewardText: the string-table key of what the tip panel says.
    void AddChestPanelReward(std::function<void()> action, const std::string& rewardText);
    void AddChestPanelReward(const std::vector<ADButton*>& ADButtons, const std::string& rewardText);
    void ShowChestPanel();
    void ShowChestPanel(float delayTime);
    // Whether a request now would show a chest: no guard refuses it.
    bool canShow() const { return !refused(); }
    void HideChestPanel(const std::string& para);
    void SetEnableAD(const std::string& value);

private:
    bool refused() const;
    ChestPanel* choosePanel();
    void showNow();
    engine::Routine showAfter(double seconds);
    engine::Routine hideAfter(double seconds);

    Settings settings_;
    engine::Ref<ChestPanel> chestPanel_H;
    engine::Ref<ChestPanel> chestPanel_V;
    engine::Ref<ChestPanel> currentChestPanel_;
    float chestCDTimer = 0.0f;
    bool duplicate_ = false;
};

}  // namespace Orvel::AdModule
