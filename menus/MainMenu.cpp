/*
 * Runs the main menu scene: start() fills the screen from the game manager, the stats and the
 * preferences, update() handles the back key, and the button handlers open and close popups. The
 * static isPopupOpen ties the popups together: openPopup() refuses while it is set, and the
 * closing handlers must clear it or later popups stay blocked. Coin changes go through GameStats
 * inside a Transaction, and showCoins() then redraws the label from the balance. The selection
 * popup browses with the menu's own selectedCharacter, separate from the game manager's field of
 * that name until OnCharacterSelectedCallback() copies it over.
 */
#include "menus/MainMenu.h"

#include <algorithm>
#include <string>

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/AdsManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Bindings.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScaleTransition.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiQuery.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "menus/CharacterSelectionScript.h"
#include "persistence/GameStats.h"
#include "engine/storage/Transaction.h"

// Being static, the flag outlives a menu object, so its value carries over a scene load until
// something clears it, as resetStatics() does.
bool MainMenu::isPopupOpen = false;

namespace {

// Missions are numbered from 0, so the scan in pulseMissionButton() reads the states of Mission0
// to Mission4.
constexpr int kMissionCount = 5;

void clickSound() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
}

void nativeAdvert() {
    if (auto* ads = engine::linked(AdEmpty::Instance)) ads->ADShowNative(true);
}

void reportMainMenu() { AdsManager::ShowGameStateAd(eGameStates::MAINMENU); }

// The coins of the menu's video and of the chest.
void payMenuReward() {
    // The mode is set before the menu is looked up, so it changes even when there is no menu to
    // pay through.
    GameManager::CURRMODE = GameManager::FREECOINS;
    // The menu is looked up when the reward fires instead of being captured at registration, so a
    // late callback uses the menu that exists then and pays nothing if there is none.
    if (MainMenu* menu = engine::linked(MainMenu::Instance())) menu->RewardAfterVideoMainMenu();
}

// Null when the manager is absent or has no stats yet, so callers have to test the result before
// touching coins.
GameStats* stats() {
    GameManager* manager = engine::linked(GameManager::instance());
    return manager ? manager->gamestats : nullptr;
}

int balance() {
    GameStats* s = stats();
    return s ? s->CoinsCount() : 0;
}

void setActive(engine::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

engine::GameObject* parentOf(engine::GameObject* object) {
    if (!object) return nullptr;
    engine::Transform* parent = object->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

engine::ui::ScaleTransition* transitionOf(engine::GameObject* object) {
    return object ? object->getComponent<engine::ui::ScaleTransition>() : nullptr;
}

// Looks a child up by name through the transform; a null object or an unknown name gives null,
// which setActive() and openPopup() both accept.
engine::GameObject* childOf(engine::GameObject* object, const char* name) {
    if (!object) return nullptr;
    engine::Transform* child = object->transform().find(name);
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

MainMenu* MainMenu::Instance() { return found(); }

void MainMenu::resetStatics() {
    Singleton::resetStatics();
    isPopupOpen = false;
}

void MainMenu::awake() {
    Test();
    // A second menu finds another one registered and destroys its whole game object, not just this
    // component, leaving the first in charge.
    if (Instance() != this) engine::World::current().destroy(gameObject());
}

// Turns a handler's name into a callable by searching a table built on the first call. An unlisted
// name gives an empty function, which the caller must test before calling. The callable holds a
// raw pointer to this menu, so it must not be invoked after the menu is gone. A new handler has to
// be added to the table to be reachable by name.
std::function<void()> MainMenu::operation(std::string_view name) {
    using Handler = void (MainMenu::*)();
    static const std::pair<std::string_view, Handler> kHandlers[] = {
        {"OnPlayButtonClicked", &MainMenu::OnPlayButtonClicked},
        {"OnTopRunButtonClicked", &MainMenu::OnTopRunButtonClicked},
        {"OnDailyBonusButtonClicked", &MainMenu::OnDailyBonusButtonClicked},
        {"OnMissionButtonClicked", &MainMenu::OnMissionButtonClicked},
        {"OnSettingsButtonClicked", &MainMenu::OnSettingsButtonClicked},
        {"OnCharacterSelectButtonClicked", &MainMenu::OnCharacterSelectButtonClicked},
        {"OnShopButtonClicked", &MainMenu::OnShopButtonClicked},
        {"OnSoundButtonClicked", &MainMenu::OnSoundButtonClicked},
        {"OnRewardedVideoButtonClick", &MainMenu::OnRewardedVideoButtonClick},
        {"OnQuitButtonClicked", &MainMenu::OnQuitButtonClicked},
    };
    // The handler is copied into the lambda, so the returned callable does not depend on the
    // loop's binding.
    for (const auto& [handlerName, handler] : kHandlers)
        if (handlerName == name) return [this, h = handler] { (this->*h)(); };
    return {};
}

void MainMenu::Test() { engine::log::debug("Test : " + gameObject().name()); }

void MainMenu::missing(const char* what) {
    // insert() reports true just the first time a name enters the set, which keeps repeated
    // presses on a missing popup from filling the log.
    if (reported_.insert(what).second) engine::log::debug(std::string("MainMenu: ") + what + " is not in this menu");
}

// --- menu start ---

void MainMenu::start() {
    // Without a manager the menu still starts: the daily pulse is skipped and character 0 is
    // shown.
    GameManager* manager = engine::linked(GameManager::instance());
    if (manager && manager->isDailyTaskComplete)
        if (auto* pulse = transitionOf(dailyChallengeBtn)) {
            pulse->setEnabled(true);
            pulse->playForward();
        }
    for (engine::GameObject* model : mainMenuCharacters) setActive(model, false);
    pulseMissionButton();
    showMenuCharacter(manager ? manager->selectedCharacter : 0);
    engine::RenderSettings::current().fog = false;
    showCoins();
    if (bestScoreText) bestScoreText->text = std::to_string(engine::prefs().getInt("BestScore", 0));
    // A scene whose daily button opens the popup by the popup's own handler has no such layer.
    DailyChallenges = engine::mayLack(childOf(dailyChallengeManager, "BlackLayer"));
    if (SoundManager* sound = engine::linked(SoundManager::instance())) {
        sound->Play_BGM(sound->BGM_MAIN);
        sound->SetBackgroundMusicVolume(1.0f);
        sound->PlayRunningLoop(false);
    }
    // This sets the icons from the saved value; the listener volume is changed in
    // OnSoundButtonClicked().
    showSoundState(engine::prefs().getInt("SoundStatus", 0) != 0);
    // The chest pays the menu's reward; the module's own guards decide whether it shows.
    Orvel::AdModule::AdModuleManager* chest = engine::linked(Orvel::AdModule::AdModuleManager::Instance());
    // The reward is registered before the panel is requested, so the callback is in place by the
    // time the chest can be opened.
    chest->AddChestPanelReward(payMenuReward, "chest.reward_coins");
    chest->ShowChestPanel(0.5f);
}

// The last mission that is "Unlocked" or "Completed" decides: a reward waiting pulses the
// button and shows the marker, a claimed one stops both.
void MainMenu::pulseMissionButton() {
    auto* pulse = transitionOf(missionBtn);
    // Later missions overwrite earlier ones and other states change nothing: with Mission1
    // "Unlocked" and Mission3 "Completed", the marker goes on at i = 1 and off again at i = 3.
    for (int i = 0; i < kMissionCount; ++i) {
        const std::string state = GameManager::missionState("Mission" + std::to_string(i));
        if (state == "Unlocked") {
            if (pulse) pulse->setEnabled(true);
            setActive(missionCompleteSplash, true);
            if (pulse) pulse->playForward();
        } else if (state == "Completed") {
            if (pulse) pulse->setEnabled(false);
            setActive(missionCompleteSplash, false);
        }
    }
}

void MainMenu::showCoins() {
    if (currentCoinsText) currentCoinsText->text = std::to_string(balance());
}

void MainMenu::showSoundState(bool on) {
    setActive(SoundOn, on);
    setActive(SoundOff, !on);
}

void MainMenu::showMenuCharacter(int character) {
    for (engine::GameObject* model : mainMenuCharacters) setActive(model, false);
    // The sign is tested before the cast because a negative index would become a huge unsigned
    // one. An index out of range leaves the background without a character.
    if (character >= 0 && static_cast<size_t>(character) < mainMenuCharacters.size())
        setActive(mainMenuCharacters[static_cast<size_t>(character)], true);
}

// --- the back key ---

// The close controls of the menu's popups and dialogs, those that sit on others first.
constexpr std::string_view kCloseControls[] = {
    "Button_No", "btnCloseShowInfoPanel", "btnCloseExtraInfoPanel", "OkButton", "OnGDRPSettingsNoClicked",
    "_ObjectiveManager.OnMissionButtonClicked", "OnQuitNoButtonClicked", "ClosePanel", "OnMissionCrossButtonClicked",
    "OnCrossButtonClicked", "OnSettingsCrossClicked", "OnStoreCrossClicked", "OnCharacterCrossClicked",
};

// Presses the close control of the popup on top: the first shown one a press would reach
// (a popup on top covers the controls of those under it).
bool MainMenu::closeTopPopup() {
    // The order of the list is the priority: the first control that passes the tests below is
    // pressed and the search ends, so one key press closes one popup.
    for (std::string_view name : kCloseControls) {
        const engine::ui::VisibleObject found = engine::ui::findVisible(name);
        if (!found.object || !engine::ui::pressReaches(*found.object, found.window.center())) continue;
        auto* button = found.object->getComponent<engine::ui::Button>();
        if (!button || !button->interactable()) continue;
        // Invoking the button's own event runs the same handler as a tap, including its clearing
        // of isPopupOpen, so this function need not know which popup it closed.
        button->onClick.invoke();
        return true;
    }
    return false;
}

void MainMenu::update() {
    const engine::Binding& pause = engine::binding(engine::Action::Pause);
    const bool back = engine::Input::getKeyDown(engine::Key::Escape);
    // Key::None entries in the binding are skipped, so an unassigned slot cannot count as a press.
    const bool closeKey = std::any_of(pause.keys.begin(), pause.keys.end(), [](engine::Key k) {
        return k != engine::Key::None && engine::Input::getKeyDown(k);
    });
    // The pause keys (Escape, the phone's back key, among them) close the popup on top first.
    if (closeKey && closeTopPopup()) return;
    // Other pause keys can close a popup but stop here; Escape alone goes on to offer the quit
    // popup.
    if (!back) return;
    // While this preference is 0 or unset, Escape does not bring up the quit popup, though it can
    // still close one through closeTopPopup() above.
    if (engine::prefs().getInt("GDRPEnable", 0) == 0) return;
    reportMainMenu();
    if (!isPopupOpen) openPopup(quitPopup, "quitPopup");
}

// --- popups ---

bool MainMenu::openPopup(engine::GameObject* popup, const char* what) {
    if (isPopupOpen) return false;
    if (!popup) {
        missing(what);
        return false;
    }
    // Set after the null check, so a missing popup cannot leave the menu blocked by a flag that no
    // close button would clear.
    isPopupOpen = true;
    popup->setActive(true);
    // The scale is reset on each opening because the previous grow-in left it at 1; without this
    // the popup would appear at full size at once.
    popup->transform().setLocalScale(engine::Vec3(0.0f));
    engine::tween::scale(*popup, engine::Vec3(1.0f), kPopupGrowSeconds, engine::tween::Ease::OutBack);
    return true;
}

// Clears the flag even when the popup link is null, so closing cannot leave the menu locked.
void MainMenu::closePopup(engine::GameObject* popup) {
    setActive(popup, false);
    isPopupOpen = false;
}

void MainMenu::OnPlayButtonClicked() {
    clickSound();
    reportMainMenu();
    engine::World::current().loadScene("GamePlay");
}

void MainMenu::OnTopRunButtonClicked() { clickSound(); }

void MainMenu::OnDailyBonusButtonClicked() {
    // The click sounds when the popup really opens, while the native advert is requested on every
    // press, even a refused one.
    if (openPopup(DailyChallenges, "DailyChallenges")) clickSound();
    nativeAdvert();
}

void MainMenu::OnMissionButtonClicked() {
    if (!isPopupOpen && missionPannel) clickSound();
    openPopup(missionPannel, "missionPannel");
    nativeAdvert();
}

void MainMenu::OnSettingsButtonClicked() {
    if (openPopup(SettingsPopup, "SettingsPopup")) clickSound();
    nativeAdvert();
}

void MainMenu::OnCharacterSelectButtonClicked() {
    if (openPopup(SelectionPopup, "SelectionPopup")) clickSound();
    nativeAdvert();
}

void MainMenu::OnShopButtonClicked() {
    if (openPopup(StorePopup, "StorePopup")) clickSound();
    nativeAdvert();
}

void MainMenu::OnMissionCrossButtonClicked() {
    clickSound();
    closePopup(missionPannel);
    nativeAdvert();
}

void MainMenu::OnSettingsCrossClicked() {
    clickSound();
    closePopup(SettingsPopup);
    nativeAdvert();
}

void MainMenu::OnStoreCrossClicked() {
    clickSound();
    setActive(StorePopup, false);
    reportMainMenu();
    isPopupOpen = false;
}

void MainMenu::OnDailyChallengesCrossClicked() {
    clickSound();
    DailyChallenges = engine::linked(childOf(dailyChallengeManager, "DailyChallenges"), "DailyChallenges");
    setActive(DailyChallenges, false);
    reportMainMenu();
    isPopupOpen = false;
    nativeAdvert();
}

// Bypasses closePopup(), which would deactivate the object, and so clears the flag itself.
// openPopup() later restarts the growth from zero scale.
void MainMenu::OnQuitNoButtonClicked() {
    isPopupOpen = false;
    clickSound();
    // Left active at zero scale: it is gone from the screen and opens again by the back key.
    if (quitPopup) quitPopup->transform().setLocalScale(engine::Vec3(0.0f));
}

void MainMenu::OnQuitButtonClicked() {
    if (openPopup(quitPopup, "quitPopup")) clickSound();
}

void MainMenu::OnQuitYesButtonClicked() { engine::Application::quit(); }

// --- sound, rewards, consent ---

void MainMenu::OnSoundButtonClicked() {
    clickSound();
    const int status = engine::prefs().getInt("SoundStatus", 0);
    // Flips between 0 and 1 and keeps the preference, volume and icons in step: a stored 0 becomes
    // 1 with volume 1.0 and the SoundOn icon. Any other stored value is left alone.
    if (status == 1 || status == 0) {
        const bool on = status == 0;
        engine::prefs().setInt("SoundStatus", on ? 1 : 0);
        engine::AudioListener::setVolume(on ? 1.0f : 0.0f);
        showSoundState(on);
    }
    nativeAdvert();
}

// The free coins are a video's reward: while adverts are not live there is no video, and
// the button (greyed) pays nothing.
void MainMenu::OnRewardedVideoButtonClick() {
    if (!engine::linked(AdEmpty::Instance) || !AdEmpty::Instance->AdTag) return;
    engine::log::debug("直接加金币奖励");
    // No coins are paid here; payMenuReward is handed over as the callback and does the paying
    // when it is run.
    AdEmpty::Instance->ShowRewardPanel("prompt.free_coins", payMenuReward);
}

void MainMenu::RewardAfterVideoMainMenu() {
    // The balance is read and written within one transaction, committed before the label is
    // redrawn. With kMenuReward at 200, a balance of 150 becomes 350. Without stats nothing is
    // added.
    engine::Transaction reward;
    if (GameStats* s = stats()) s->CoinsCount(s->CoinsCount() + kMenuReward);
    reward.commit();
    showCoins();
}

void MainMenu::Reset() { setActive(RewardedVideoPopUp, false); }

void MainMenu::OnGDRPClicked() { setActive(GDRPSettingPopup, true); }

// Swaps the settings popup for the consent popup and puts its controls back to their first state,
// with both buttons shown and both "After" objects hidden. The isPopupOpen flag is not involved.
void MainMenu::OnGDRPSettingsYesClicked() {
    setActive(GDRPSettingPopup, false);
    setActive(GDPRPopup, true);
    setActive(AccetptButton, true);
    setActive(OkButton, true);
    setActive(AfterAccetpt, false);
    setActive(AfterOk, false);
}

void MainMenu::OnGDRPSettingsNoClicked() { setActive(GDRPSettingPopup, false); }

void MainMenu::Destroy() { engine::tween::cancelAll(); }

// --- character selection ---

bool MainMenu::owned(int character) const { return playerData && playerData->owns(character); }

void MainMenu::setBuyControl(int character, bool shown) {
    // The object switched is the parent of the linked button, so whatever else sits under that
    // parent appears and disappears with it.
    if (character >= 0 && static_cast<size_t>(character) < priceBtn.size())
        setActive(parentOf(priceBtn[static_cast<size_t>(character)]), shown);
}

void MainMenu::showCharacterPage() {
    // Hides every model and price before showing one, so the page does not depend on which was up
    // before. The price lists may be shorter than Characters, hence the separate bounds checks.
    for (size_t i = 0; i < Characters.size(); ++i) {
        setActive(Characters[i], false);
        if (i < characterPrice.size() && characterPrice[i]) characterPrice[i]->gameObject().setActive(false);
    }
    const auto shown = static_cast<size_t>(selectedCharacter);
    if (shown < Characters.size()) setActive(Characters[shown], true);
    if (shown < characterPrice.size() && characterPrice[shown]) {
        if (shown < _characterPrice.size()) characterPrice[shown]->text = std::to_string(_characterPrice[shown]);
        characterPrice[shown]->gameObject().setActive(true);
    }
}

void MainMenu::OnNextCharacterCalled() {
    clickSound();
    // Stops at the last model instead of wrapping: with 4 models, index 3 stays 3. Adding 1 on the
    // left, not subtracting from size(), keeps an empty list from underflowing.
    if (static_cast<size_t>(selectedCharacter) + 1 < Characters.size()) ++selectedCharacter;
    const GameManager* manager = engine::linked(GameManager::instance());
    engine::log::debug("PlayerNoSelecct" + std::to_string(manager ? manager->selectedCharacter : 0));
    showCharacterPage();
    setBuyControl(selectedCharacter, !owned(selectedCharacter));
    nativeAdvert();
}

void MainMenu::OnPreviousCharacterCalled() {
    clickSound();
    // Stops at 0, which also keeps the cast to size_t in showCharacterPage() from seeing a
    // negative index.
    if (selectedCharacter >= 1) --selectedCharacter;
    showCharacterPage();
    setActive(mainPriceBtn, true);
    setBuyControl(selectedCharacter, !owned(selectedCharacter));
    nativeAdvert();
}

// Acts on the character shown in the popup: an owned one goes down the selection path, an unowned
// one is bought if the balance covers its price, and otherwise a short notice appears and the
// popup stays open.
void MainMenu::OnCharacterSelectedCallback() {
    GameManager* manager = engine::linked(GameManager::instance());
    if (!manager) return;
    const int shown = selectedCharacter;
    const int running = manager->selectedCharacter;
    // Opened before the paths split, so coins, selection and ownership change under one
    // transaction; the selection and purchase paths each commit it themselves.
    engine::Transaction purchase;
    if (owned(shown)) {
        OnCharacterCrossClicked();
        for (engine::GameObject* model : mainMenuCharacters) setActive(model, false);
        if (owned(running)) {
            setBuyControl(running, false);
            manager->selectedCharacter = shown;
            if (GameStats* s = stats()) s->PlayerSelect(shown);
        } else {
            setBuyControl(running, true);
        }
        purchase.commit();
        showMenuCharacter(manager->selectedCharacter);
        return;
    }
    setBuyControl(running, true);
    // A character beyond the end of _characterPrice gets price 0, so the price list has to grow
    // together with Characters.
    const int price = static_cast<size_t>(shown) < _characterPrice.size() ? _characterPrice[static_cast<size_t>(shown)] : 0;
    GameStats* s = stats();
    // An exact balance is enough: 500 coins buy a character priced 500 and leave 0. Missing stats
    // are treated like too few coins.
    if (!s || s->CoinsCount() < price) {
        setActive(notEnoughCoinImage, true);
        // The notice hides itself after kNoticeSeconds, half a second, through a delayed call.
        invoke("HidePopUp", kNoticeSeconds, [this] { HidePopUp(); });
        return;
    }
    manager->selectedCharacter = shown;
    s->CoinsCount(s->CoinsCount() - price);
    s->PlayerSelect(shown);
    clickSound();
    showCoins();
    // Ownership is recorded before the commit so that it belongs to the same transaction as the
    // coins spent on it.
    if (playerData) playerData->CharacterBuy(shown);
    purchase.commit();
    setBuyControl(shown, false);
    showMenuCharacter(shown);
    OnCharacterCrossClicked();
}

// Also serves as the last step of a purchase and the first of selecting an owned character.
// selectedCharacter is kept, so browsing resumes from the same character next time.
void MainMenu::OnCharacterCrossClicked() {
    clickSound();
    setActive(SelectionPopup, false);
    reportMainMenu();
    setActive(mainPriceBtn, true);
    isPopupOpen = false;
    nativeAdvert();
}

void MainMenu::HidePopUp() { setActive(notEnoughCoinImage, false); }
