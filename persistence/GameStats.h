#pragma once
// Typed front of the save store for the coin balance, the daily-challenge reward and other
// per-player values. Each property is a getter/setter pair over one key: a read goes to the
// store every time and creates the key with its default the first time; a write goes
// straight to the store.
#include <string>

#include "engine/core/Component.h"

class GameStats : public engine::Component {
public:
    float Magnet_Value();
    void Magnet_Value(float value);
    float JetFlying_Value();
    void JetFlying_Value(float value);
    float DoubleCoins_Value();
    void DoubleCoins_Value(float value);
    int VALIDBuyMagnetCoins();
    void VALIDBuyMagnetCoins(int value);
    int VALIDBuyFlyingJetCoins();
    void VALIDBuyFlyingJetCoins(int value);
    int PlayerSelect();
    void PlayerSelect(int value);
    int VALIDBuyDoubleCoinsDis();
    void VALIDBuyDoubleCoinsDis(int value);
    int MagnetPowerUpClickCount();
    void MagnetPowerUpClickCount(int value);
    int DoubleCoinPowerUpClickCount();
    void DoubleCoinPowerUpClickCount(int value);
    int JetPowerUpClickCount();
    void JetPowerUpClickCount(int value);
    int UnicornPurchase();
    void UnicornPurchase(int value);
    // The player's coin balance, the one that is spent and earned.
    int CoinsCount();
    void CoinsCount(int value);
    int HighScore();
    void HighScore(int value);
    std::string IsSoundOn();
    void IsSoundOn(const std::string& value);
    int FirstTimeDoubleTapPower();
    void FirstTimeDoubleTapPower(int value);
    int FirstTimeDoubleTapIconShow();
    void FirstTimeDoubleTapIconShow(int value);
    // Daily-challenge reward button: 0 hidden, 1 reward ready, 2 reward taken.
    int RewardDailyChallenge();
    void RewardDailyChallenge(int value);
    // Challenges completed in the current seven-step reward cycle.
    int GetRewardDailyChallenge();
    void GetRewardDailyChallenge(int value);

private:
    // Last value read or written, one per key; the store stays the only source of truth
    // and these are never read back.
    int coins = 0;
    int highScore = 0;
    int magnetpowerupclickCount = 0;
    int doublecoinpowerupclickcount = 0;
    int jetpowerupclickcount = 0;
    int playerSelect = 0;
    int unicornpurchase = 0;
    std::string issoundon;
    int rewardDailyChallenge = 0;
    int firsttimeDoubleTapIconShow = 0;
    int firstTimeDoubleTapPower = 0;
    int getRewardDailyChallenge = 0;
    int validBuyMagnetCoins = 0;
    int validBuyFlyingJetCoins = 0;
    int validBuyDoubleCoinsDis = 0;
    float magnetValue = 0.0f;
    float jetValue = 0.0f;
    float doubleCoinValue = 0.0f;
};
