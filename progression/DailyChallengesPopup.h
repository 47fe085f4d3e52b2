#pragma once
// The menu's daily-challenge popup: the word's letters or the count-down to the next day,
// the seven-step reward track, and the button that pays a completed challenge's reward
// (500 coins times the reward step).
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class DailyChallengesPopup : public engine::Component, public engine::Singleton<DailyChallengesPopup> {
public:
    // The registered popup, else the one in the scene; null when there is none.
    static DailyChallengesPopup* instance();

    // Scene objects of the popup, owned by the menu scene.
    engine::GameObject* DailyChallenges = nullptr;
    engine::ui::Text* rewardText = nullptr;
    engine::GameObject* coinImage = nullptr;
    engine::GameObject* rewardBtn = nullptr;

    void awake() override;
    void start() override;

    void OnDailyChallengesButtonClicked();
    void OnCrossButtonClicked();
    void rewardBtnClick();
    void RewardGain();
};
