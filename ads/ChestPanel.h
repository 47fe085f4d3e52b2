#pragma once
// One chest panel (portrait or landscape layout). Each tap fills the bar a little; after
// 0.3 s without a tap it drains at 0.01 a second. At a quarter full, with adverts live
// and enabled, one rewarded video is requested; any answer to a rewarded video fills
// the bar by itself. Nearly full, the chest opens, the reward is paid once and the tip
// shows after 0.5 s. Every showing starts from an empty bar.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace Orvel::AdModule {

class ChestAnimation;

class ChestPanel : public engine::Component {
public:
    static constexpr float kTap = 0.025f;
    static constexpr float kVideoAt = 0.25f;
    static constexpr float kOpenAt = 0.99f;

    // Owned by the panel's scene, valid while it is loaded.
    ChestAnimation* chestAnim = nullptr;
    engine::ui::Button* openChestButton = nullptr;
    engine::ui::Button* okButton = nullptr;
    engine::ui::Image* progressBar = nullptr;
    engine::GameObject* TipRewardPanel = nullptr;
    std::function<void()> videoRewardAction;
    std::string rewardString;  // the string-table key of the tip's text

    void onEnable() override;
    void fixedUpdate() override;

    void OpenChest();
    void ClosePanel();
    void SetFillAmountTarget() { fillAmountTarget = 1.0f; }

    float target() const { return fillAmountTarget; }
    bool isOpen() const { return chestIsOpen; }
    bool videoRequested() const { return rewardVideoPlayed; }

private:
    float fill() const;
    void setAnimationSpeed(float fill);
    void maybeRequestVideo();
    void open();
    engine::Routine showTip();

    float fillAmountTarget = 0.0f;
    float hitTimer = 0.0f;
    bool chestIsOpen = false;
    bool rewardVideoPlayed = false;
    bool adTag = false;
};

}  // namespace Orvel::AdModule
