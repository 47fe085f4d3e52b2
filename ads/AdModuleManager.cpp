/*
 * Checks the guards for a chest panel, picks the panel that fits the screen and shows or hides it,
 * at once or after a delay. Requests pass through refused() and then showNow(), which also records
 * what the guards read next time: the saved flag and the cool-down timer. choosePanel() remembers
 * its choice in currentChestPanel_, and hiding works on that one. setPanels() has to come first,
 * since without panels there is nothing to show.
 */
#include "ads/AdModuleManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "ads/ADButton.h"
#include "ads/ChestPanel.h"
#include "engine/core/Chars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"

namespace Orvel::AdModule {

namespace {

constexpr const char* kShownKey = "HasBeenShowChestPanel";

const char* trueFalse(bool value) { return value ? "True" : "False"; }

std::string lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A decimal number of seconds, as the host writes it ("2.5"); nothing else.
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::fromChars(text.data(), end, value);
    // The whole text must be used up: "2.5" gives 2.5, while "2.5s" leaves the s over and gives
    // nothing. Infinity and NaN are refused as they are no usable delay.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

AdModuleManager* AdModuleManager::registered() { return instance; }

AdModuleManager* AdModuleManager::Instance() {
    // With no module and no world to make one in, the result is null.
    if (!instance && engine::World::exists()) {
        engine::GameObject& bare = engine::World::current().createObject("AdModuleManager");
        bare.addComponent<AdModuleManager>();
    }
    return instance;
}

void AdModuleManager::setPanels(ChestPanel* portrait, ChestPanel* landscape) {
    chestPanel_V.set(portrait);
    chestPanel_H.set(landscape);
}

engine::ScreenOrientation AdModuleManager::ScreenOrientation() const {
    return engine::Platform::isEditor() ? debugScreenOrientation : engine::Screen::orientation();
}

void AdModuleManager::awake() {
    if (!claim(engine::Duplicate::StandsAside)) {
        // Remembered so that start() cannot schedule a second chest.
        duplicate_ = true;
        setEnabled(false);
        return;
    }
    // Read on creation, so the menu's request in its own first frame already sees it.
    if (!engine::Platform::isEditor()) {
        // An unreadable field leaves EnableAD as it was set before.
        if (const std::optional<bool> enable = engine::Host::enableAD()) {
            EnableAD = *enable;
            engine::log::debug(std::string("获取 EnableAD:") + trueFalse(EnableAD));
        } else {
            engine::log::debug("the host's EnableAD field cannot be read");
        }
    }
}

void AdModuleManager::start() {
    if (duplicate_) return;
    engine::log::debug(std::string("EnableAD : ") + trueFalse(EnableAD));
    // The guards are tested when the 3 s are over, unlike in ShowChestPanel(delayTime), which
    // tests them before its wait.
    if (settings_.showChestOnGameStart) invoke("ShowChestPanel", 3.0f, [this] { ShowChestPanel(); });
}

void AdModuleManager::fixedUpdate() {
    // The last step may end just below zero, as 0.01 - 0.02 = -0.01; refused() therefore tests for
    // more than 0.
    if (chestCDTimer > 0.0f) chestCDTimer -= engine::Time::fixedDeltaTime();
}

ChestPanel* AdModuleManager::choosePanel() {
    const bool upright = ScreenOrientation() == engine::ScreenOrientation::Portrait;
    currentChestPanel_ = upright ? chestPanel_V : chestPanel_H;
    return currentChestPanel_.get();
}

void AdModuleManager::AddChestPanelReward(std::function<void()> action, const std::string& rewardText) {
    ChestPanel* panel = choosePanel();
    if (!panel) return;
    panel->videoRewardAction = std::move(action);
    panel->rewardString = rewardText;
}

void AdModuleManager::AddChestPanelReward(const std::vector<ADButton*>& ADButtons, const std::string& rewardText) {
    // Held as Refs because the reward may come long after this call, when some buttons may be
    // destroyed.
    std::vector<engine::Ref<ADButton>> buttons(ADButtons.begin(), ADButtons.end());
    AddChestPanelReward(
        [buttons] {
            for (const engine::Ref<ADButton>& b : buttons) {
                // One reward unlocks one button, the first still visible. With the first of three
                // hidden, this reward takes the second, and unlock() hides it, so the next takes
                // the third.
                if (!b || !b->gameObject().activeInHierarchy()) continue;
                b->unlock();
                return;
            }
        },
        rewardText);
}

bool AdModuleManager::refused() const {
    if (settings_.activeByEnableAD && !EnableAD) return true;
    if (settings_.showChestOnlyOnce && engine::prefs().getInt(kShownKey, 0) == 1) return true;
    return settings_.showChestHaveCD && chestCDTimer > 0.0f;
}

void AdModuleManager::showNow() {
    if (ChestPanel* panel = choosePanel()) panel->gameObject().setActive(true);
    if (settings_.showChestOnlyOnce) engine::prefs().setInt(kShownKey, 1);
    if (settings_.showChestHaveCD) chestCDTimer = settings_.showChestCD;
}

void AdModuleManager::ShowChestPanel() {
    if (!refused()) showNow();
}

void AdModuleManager::ShowChestPanel(float delayTime) {
    if (!refused()) startRoutine(showAfter(delayTime));
}

engine::Routine AdModuleManager::showAfter(double seconds) {
    co_await engine::wait(seconds);
    showNow();  // the guards were checked before the wait, not again
}

engine::Routine AdModuleManager::hideAfter(double seconds) {
    co_await engine::wait(seconds);
    // Read after the wait, so it hides the panel chosen last by then, not necessarily the one
    // current at the request.
    if (ChestPanel* panel = currentChestPanel_.get()) panel->gameObject().setActive(false);
}

void AdModuleManager::HideChestPanel(const std::string& para) {
    const std::optional<double> seconds = parseSeconds(para);
    if (!seconds) {
        engine::log::debug("HideChestPanel: \"" + para + "\" is no number of seconds");
        // Text that is no number hides the panel at once instead of being ignored.
        if (ChestPanel* panel = currentChestPanel_.get()) panel->gameObject().setActive(false);
        return;
    }
    startRoutine(hideAfter(*seconds));
}

// "True" and "TRUE" switch adverts on; everything else, "1" and an empty text included, switches
// them off.
void AdModuleManager::SetEnableAD(const std::string& value) { EnableAD = lower(value) == "true"; }

}  // namespace Orvel::AdModule
