/*
 * Runs the revive offer from its first tick to either a revive or the game-over popup.
 * StartSaveMeTimer arms the repeating CountDown; payment, a finished video or a free continue all
 * end in resume, while a spent count or a refusal ends in GameOver. The flag saveMeCheck ties
 * these paths together: it is cleared when an offer starts and set by resume, so late clicks and
 * late videos can tell that the offer is over. Scene links and singletons are tested before use,
 * and a step whose object is absent is left out while the rest carries on.
 */
#include "menus/SaveMePopUp.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ads/AdEmpty.h"
#include "ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/hud/GameOver.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "persistence/GameStats.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerScript.h"
#include "engine/storage/Transaction.h"

namespace {

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setText(engine::ui::Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

// Null when there is no game manager or it holds no stats, so callers test the result.
GameStats* stats() {
    GameManager* manager = engine::linked(GameManager::instance());
    return manager ? manager->gamestats : nullptr;
}

// Without stats the balance reads 0, which makes any positive price unaffordable.
int balance() {
    GameStats* s = stats();
    return s ? s->CoinsCount() : 0;
}

// A negative amount charges the player. The sum saturates, so a large reward cannot wrap the
// balance round to a negative number.
void addToBalance(int amount) {
    if (GameStats* s = stats()) s->CoinsCount(engine::saturatingAdd(s->CoinsCount(), amount));
}

void clearPlayercheck() {
    if (GameManager* manager = engine::linked(GameManager::instance())) manager->playercheck = false;
}

void restoreRunnerCollisions() {
    PlayerScript* runner = engine::linked(PlayerScript::instance);
    if (runner && runner->controller) runner->controller->detectCollisions = true;
}

// The runner object of the selected character, as the HUD lists them.
engine::GameObject* selectedRunner() {
    // The selected index is checked against the HUD's list, so a selection outside it gives null
    // and resume then leaves the runner where it is.
    GamePlayUI* hud = engine::linked(GamePlayUI::instance);
    GameManager* manager = engine::linked(GameManager::instance());
    if (!hud || !manager) return nullptr;
    const int index = manager->selectedCharacter;
    if (index < 0 || index >= static_cast<int>(hud->playersList.size())) return nullptr;
    return hud->playersList[index];
}

// True when showing the popup now makes its GameOver component ask for the interstitial.
bool showsWithItsOwnAdvert(engine::GameObject* popup) {
    // Ask this before showing the popup: once it is active the answer is false, and GameOver would
    // request a second interstitial.
    if (!popup || popup->activeSelf()) return false;
    auto* gameOver = popup->getComponent<::GameOver>();
    const engine::Transform* parent = popup->transform().parent();
    const bool parentShown = !parent || parent->gameObject().activeInHierarchy();
    return gameOver && gameOver->enabled() && parentShown;
}

// The offer waits while the player answers its video prompt or watches the video.
bool videoPromptUp() { return engine::linked(AdEmpty::Instance) && AdEmpty::Instance->promptOrVideoUp(); }

}  // namespace

// Goes through found(), whereas awake registers this component with claim().
SaveMePopUp* SaveMePopUp::Instance() { return found(); }

void SaveMePopUp::awake() { claim(); }

void SaveMePopUp::stopOtherLoop() {
    SoundManager* sound = engine::linked(SoundManager::instance());
    if (sound && sound->otherloop) sound->otherloop->stop();
}

void SaveMePopUp::StartSaveMeTimer() {
    // Six counted ticks end the offer: the first comes after 0.2 s and the rest a second apart, so
    // it lasts about 5.2 s when no video prompt holds it up.
    countDownTimer = 6;
    invokeRepeating("CountDown", 0.2f, 1.0f, [this] { CountDown(); });
    stopOtherLoop();
    // Reopens the offer. If the flag stayed set from an earlier revive in the run, offerOpen would
    // be false and GameOver would not bring up its popup.
    saveMeCheck = false;
    if (saveMeBtn)
        if (auto* button = saveMeBtn->getComponent<engine::ui::Button>()) button->setInteractable(true);
    setText(coinText, balance());
    // The price doubles before it is shown and charged: 200, 400, 800 ... in one run.
    if (GameManager* manager = engine::linked(GameManager::instance())) {
        // The doubled price stays in the manager, which is how the next offer of the run doubles
        // it again and how SaveCallBack charges the figure shown here.
        manager->saveMeCoins *= 2;
        setText(saveCoinText, manager->saveMeCoins);
    }
}

void SaveMePopUp::CountDown() {
    // The repeating call keeps firing while the prompt or video is up, but those ticks are not
    // counted, so the offer resumes with the same number left.
    if (videoPromptUp()) return;
    // Decremented before it is shown, so the label runs 5, 4, 3, 2, 1, 0, and the tick that shows
    // 0 also ends the offer.
    --countDownTimer;
    setText(timerText, countDownTimer);
    stopOtherLoop();
    if (countDownTimer <= 0) {
        // Cancelled first, so that no later tick takes the count below zero and ends the offer
        // again.
        cancelInvoke("CountDown");
        GameOver();
        setShown(notEnoughCoin, false);
    }
}

bool SaveMePopUp::offerOpen() const { return saveMePopUp && saveMePopUp->activeInHierarchy() && !saveMeCheck; }

void SaveMePopUp::NoThanksBtnClick() {
    // A click that arrives after a revive, after the popup has closed or during the video prompt
    // does nothing.
    if (!offerOpen() || videoPromptUp()) return;
    cancelInvoke("CountDown");
    GameOver();
    setShown(notEnoughCoin, false);
}

void SaveMePopUp::GameOver() {
    stopOtherLoop();
    clearPlayercheck();
    bool popupAsks = false;
    // After a revive the popups are left alone, so the game-over popup does not come up over a run
    // that has resumed.
    if (!saveMeCheck) {
        // Read before the next line activates the popup, because the answer depends on its still
        // being hidden.
        popupAsks = showsWithItsOwnAdvert(gameOverPopUp);
        setShown(gameOverPopUp, true);
        AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
        setShown(saveMePopUp, false);
    }
    stopOtherLoop();
    // One expiry, one interstitial: a game-over popup that just showed has asked for it.
    if (AdEmpty* ads = engine::linked(AdEmpty::Instance); ads && !popupAsks) ads->ADShowChaPing();
}

void SaveMePopUp::SaveCallBack() {
    GameManager* manager = engine::linked(GameManager::instance());
    if (!manager) return;
    // A balance equal to the price is enough. When it falls short, the notice shows for 0.2 s and
    // the offer and its count-down go on.
    if (balance() < manager->saveMeCoins) {
        setShown(notEnoughCoin, true);
        invoke("HidePopUp", 0.2f, [this] { HidePopUp(); });
        engine::log::debug("金币不足以复活");
        return;
    }
    // A second press after the revive must not charge again.
    if (saveMeCheck) return;
    // The transaction spans both the charge and the revive, and is committed only once resume has
    // returned. With 1000 coins and a price of 400 the balance becomes 600.
    engine::Transaction payment;
    addToBalance(-manager->saveMeCoins);
    resume(Revive::Coins);
    payment.commit();
    engine::log::debug("支付金币复活");
}

void SaveMePopUp::HidePopUp() { setShown(notEnoughCoin, false); }

void SaveMePopUp::playerCollider() { restoreRunnerCollisions(); }

void SaveMePopUp::ContinioueInGameCallBack() { resume(Revive::Free); }

// The shared end of every revive. The count-down stops and saveMeCheck is set before anything
// else, so the offer counts as closed while the runner is being restored.
void SaveMePopUp::resume(Revive variant) {
    cancelInvoke("CountDown");
    saveMeCheck = true;
    // A free continue leaves playercheck as it is; the coin and video revives clear it.
    if (variant != Revive::Free) clearPlayercheck();

    PlayerScript* runner = engine::linked(PlayerScript::instance);
    engine::GameObject* model = runner ? runner->playerFBX : nullptr;
    if (model)
        if (auto* clips = model->getComponent<engine::Animation>()) clips->play("Run_d1");
    // Collisions come back on for the runner's controller, whichever way the revive was earned.
    restoreRunnerCollisions();
    setShown(saveMePopUp, false);
    GameManager::gameState = GameManager::GameState::Playing;

    GamePlayUI* hud = engine::linked(GamePlayUI::instance);
    PlayerFollowCamera* follow = hud && hud->mainCamera ? hud->mainCamera->getComponent<PlayerFollowCamera>() : nullptr;
    // The follow component is enabled here but snapped only at the end, after the runner has been
    // moved; snapping now would use the old position.
    if (follow) follow->setEnabled(true);

    // Back at the last checkpoint, facing along the world axes.
    PlayerCollisionDetector* contacts = engine::linked(PlayerCollisionDetector::Instance());
    // Both the selected runner and the collision detector are needed, since the detector holds the
    // checkpoint position.
    if (engine::GameObject* player = selectedRunner(); player && contacts) {
        player->transform().setPosition(contacts->posPlayer);
        player->transform().setRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    setShown(model, true);
    // The camera starts behind the runner where it now stands, not where the crash left
    // it (under the road after a fall, beside it after a missed bend).
    if (follow) follow->SnapToTarget();
}

void SaveMePopUp::RewardedBtnClick(int rewardNo) {
    // The number picks the reward: 0 revives and 1 doubles the coins. Any other value opens no
    // prompt, but is still recorded and still reaches the advert call at the end.
    rewardType = rewardNo;
    // The popup may be gone (a scene load) by the time the video pays.
    engine::Ref<SaveMePopUp> self(this);
    AdEmpty* ads = engine::linked(AdEmpty::Instance);
    if (ads && rewardNo == 0) {
        ads->ShowRewardPanel("prompt.revive", [self] {
            // A video that ends after the offer has gone revives nothing.
            if (!self || !self->offerOpen()) return;
            GameManager::CURRMODE = GameManager::CONTINIOUS;
            engine::log::debug(" 观看视频直接复活 ! ");
            self->resume(Revive::Video);
        });
    } else if (ads && rewardNo == 1) {
        ads->ShowRewardPanel("prompt.double_coins", [self] {
            if (!self) return;
            GameManager::CURRMODE = GameManager::COINS2X;
            self->RewardAfterVideoFor2xCoins();
        });
    }
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
}

void SaveMePopUp::RewardAfterVideoFor2xCoins() {
    // The button goes first, even when there is no HUD to pay from, so the offer is not left on
    // screen after its video.
    setShown(Coin2XBtn, false);
    GamePlayUI* hud = engine::linked(GamePlayUI::instance);
    if (!hud) return;
    // The run's total itself is doubled: 150 collected becomes 300, and 300 is the figure both
    // credited to the balance and shown on the label.
    hud->coinsCollected *= 2;
    engine::Transaction reward;
    addToBalance(hud->coinsCollected);
    reward.commit();
    setText(hud->gameoverCoinsText, hud->coinsCollected);
}
