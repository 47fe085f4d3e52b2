#pragma once
// The revive offer after a crash: a six-tick count-down during which the player may pay
// coins (the price doubles at every offer of a run) or watch a video to continue from the
// last checkpoint; when it runs out the game-over popup shows. Also the game-over popup's
// double-coins video.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}

class SaveMePopUp : public engine::Component {
public:
    engine::ui::Text* timerText = nullptr;
    engine::ui::Text* saveCoinText = nullptr;
    engine::GameObject* saveMeBtn = nullptr;  // carries the pay-coins button
    engine::GameObject* gameOverPopUp = nullptr;
    engine::GameObject* saveMePopUp = nullptr;
    engine::ui::Text* coinText = nullptr;
    engine::GameObject* notEnoughCoin = nullptr;
    engine::GameObject* Coin2XBtn = nullptr;

    ~SaveMePopUp() override;

    // The singleton; looked up in the world when empty.
    static SaveMePopUp* Instance();

    void awake() override;

    void StartSaveMeTimer();
    void CountDown();
    void GameOver();
    void SaveCallBack();
    void HidePopUp();
    void playerCollider();
    void RewardedBtnClick(int rewardNo);
    void RewardAfterVideoFor2xCoins();
    void ContinioueInGameCallBack();
    // The offer's "no thanks" control (an addition): ends the offer at once the way the
    // count-down running out does.
    void NoThanksBtnClick();
    // The revive popup is up and nothing has revived from it yet.
    bool offerOpen() const;

    static void resetStatics();

private:
    enum class Revive { Coins, Video, Free };
    void resume(Revive variant);
    void stopOtherLoop();

    int rewardType = 0;
    bool saveMeCheck = false;
    int countDownTimer = 0;
    static SaveMePopUp* instance;
};
