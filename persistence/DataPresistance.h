#pragma once
// Typed front of the save store for the daily word challenge and the lifetime counters and
// ownership lists. Unlike GameStats its getters never write: a missing key gives the
// default and leaves the store as it was. Flags and flag arrays use FlagEncoding.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class DataPresistance : public engine::Component, public engine::Singleton<DataPresistance> {
public:
    // The registered instance; the first live one in a scene serves, and it is cleared
    // when that component goes.
    static inline DataPresistance*& data = Singleton::instance;

    static inline const std::string totalCoins = "TotalCoins";
    static inline const std::string bestDistance = "BestDistance";
    static inline const std::string powerUpTime = "PowerUpTime";
    static inline const std::string Total_score = "TotalDistance";

    std::string _IsAlphabetPick = "IsAlphabetPick";

    void awake() override;

    int MusicIsOn();
    void MusicIsOn(int value);
    int TotalCoins();
    void TotalCoins(int value);
    int TotalScore();
    void TotalScore(int value);
    int BestScore();
    void BestScore(int value);
    int FirstTimePlay();
    void FirstTimePlay(int value);  // only the first write lands
    int LifeTimeCoins();
    void LifeTimeCoins(int value);
    int LifeTimeDistance();
    void LifeTimeDistance(int value);
    int GamesPlayed();
    void GamesPlayed(int value);
    int BestDistance();
    void BestDistance(int value);
    int HighestCoins();
    void HighestCoins(int value);
    int RedDiamonds();
    void RedDiamonds(int value);
    std::vector<bool> currentPlayer();
    void currentPlayer(const std::vector<bool>& value);
    std::vector<bool> _newDress();
    void _newDress(const std::vector<bool>& value);
    int TotalDiamondsPick();
    void TotalDiamondsPick(int value);
    // Day of the year the current challenge was assigned; -1 before the first.
    int LastDayPlay();
    void LastDayPlay(int value);
    bool isChallengeComplete();
    void isChallengeComplete(bool value);
    int currentAlphabetIndex();
    void currentAlphabetIndex(int value);
    // One flag per letter of today's word; empty when nothing is saved.
    std::vector<bool> IsAlphabetPick();
    int IsAlphabetPickLength();  // the stored length alone
    void IsAlphabetPick(const std::vector<bool>& value);
    // Index of today's word; -1 before the first assignment.
    int GetTodaysChallengedIndex();
    void GetTodaysChallengedIndex(int value);
    // Position 0 to 6 in the seven-day bonus cycle.
    int GetCurrentBonusIndex();
    void GetCurrentBonusIndex(int value);
    std::vector<bool> isCurrentDayRewardGiven();
    int isCurrentDayRewardGivenLength();
    void isCurrentDayRewardGiven(const std::vector<bool>& value);
    bool isCurrentBonusGivenIndex();
    void isCurrentBonusGivenIndex(bool value);

private:
    std::string BuyPlayer = "Owned";
    std::string BuyDress = "OwnedDresses";
    std::string lastDay = "LastDay";
    std::string isChallengeCompletePrefs = "isChallengeCompletePrefs";
    std::string _currentAlphabetIndex = "_currentAlphabetIndex";
    std::string GetCurrentChallenge = "GetCurrentDayChellengedPrefs";
};
