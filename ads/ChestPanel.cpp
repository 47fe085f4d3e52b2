/*
 * Runs a bar whose shown value trails a separate target. Taps and the answer to a video raise the
 * target, the fixed step drains it, and the eased value, not the target, is held against the
 * thresholds for the video and the opening. Two flags let each of those happen once per showing,
 * and onEnable clears them, so a panel is reused by hiding and showing it.
 */
#include "ads/ChestPanel.h"

#include <algorithm>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/ChestAnimation.h"
#include "ads/Descendant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Orvel::AdModule {

// Runs at every showing, so the listeners are cleared first; otherwise a second showing would
// count each tap twice.
void ChestPanel::onEnable() {
    if (openChestButton) {
        openChestButton->onClick.removeAllListeners();
        openChestButton->onClick.addListener([this] { OpenChest(); });
    }
    if (okButton) {
        okButton->onClick.removeAllListeners();
        okButton->onClick.addListener([this] { ClosePanel(); });
    }
    if (progressBar) progressBar->fillAmount = 0.0f;
    chestIsOpen = false;
    rewardVideoPlayed = false;
    fillAmountTarget = 0.0f;
    hitTimer = 0.0f;
    // Read once per showing: adverts that go live while the panel is up count from the next one.
    AdModuleManager* module = engine::linked(AdModuleManager::Instance());
    if (engine::Platform::isEditor()) adTag = module && module->debugAdTag;
    else adTag = engine::linked(AdEmpty::Instance) && AdEmpty::Instance->AdTag;
}

void ChestPanel::OpenChest() {
    hitTimer = 0.0f;
    fillAmountTarget = std::min(fillAmountTarget + kTap, 1.0f);
}

void ChestPanel::ClosePanel() {
    if (TipRewardPanel) TipRewardPanel->setActive(false);
    gameObject().setActive(false);
}

float ChestPanel::fill() const { return progressBar ? progressBar->fillAmount : 0.0f; }

void ChestPanel::setAnimationSpeed(float f) {
    if (!chestAnim || f < 0.0f) return;
    chestAnim->speed = f < 0.25f ? 1.0f : f < 0.5f ? 1.5f : f < 0.75f ? 2.0f : 2.5f;
}

void ChestPanel::fixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    float f = fill();
    // Closes part of the gap each step: at 0.02 s the factor is 0.2, so a first tap moves the bar
    // from 0 to 0.005. The cap at 1 keeps a long step from overshooting.
    f += (fillAmountTarget - f) * std::min(dt * 10.0f, 1.0f);
    if (progressBar) progressBar->fillAmount = f;
    setAnimationSpeed(f);

    hitTimer += dt;
    if (hitTimer > 0.3f && !chestIsOpen) fillAmountTarget = std::max(fillAmountTarget - 0.01f * dt, 0.0f);

    if (f >= kVideoAt && !rewardVideoPlayed && adTag) maybeRequestVideo();
    if (f >= kOpenAt && !chestIsOpen) open();
}

// rewardVideoPlayed is set only when a request goes out, so with adverts disabled each step past
// the threshold tries again.
void ChestPanel::maybeRequestVideo() {
    AdEmpty* facade = engine::linked(AdEmpty::Instance);
    if (!facade) return;
    // Registered once: an earlier registration of this panel goes first.
    facade->RewardVideoEndCallback.remove(*this);
    facade->RewardVideoEndCallback.add(*this, [this] { SetFillAmountTarget(); });
    AdModuleManager* module = engine::linked(AdModuleManager::Instance());
    const bool enabled = module && module->EnableAD;
    // Any build with a host app (the phone's, or the desktop's stand-in) asks it.
    if (enabled || engine::Platform::isEditor()) {
        rewardVideoPlayed = true;
        facade->ADShowReward("宝箱激励");
        return;
    }
    engine::log::debug(std::string("未启用广告 EnableAD:") + (enabled ? "True" : "False"));
}

// The flag goes up first, which also ends the drain. The reward is for the opening, whether taps
// or a video filled the bar.
void ChestPanel::open() {
    chestIsOpen = true;
    if (chestAnim) chestAnim->playOpen();
    if (videoRewardAction) videoRewardAction();
    startRoutine(showTip());
}

// rewardString is read after the wait, so text set by videoRewardAction still shows.
engine::Routine ChestPanel::showTip() {
    co_await engine::wait(0.5);
    if (!TipRewardPanel) co_return;
    TipRewardPanel->setActive(true);
    if (rewardString.empty()) co_return;
    if (engine::GameObject* o = ads::descendant(*TipRewardPanel, "RewardText"))
        if (auto* text = o->getComponent<engine::ui::Text>()) text->say(rewardString);
}

}  // namespace Orvel::AdModule
