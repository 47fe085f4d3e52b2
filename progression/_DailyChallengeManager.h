#pragma once
// The daily word challenge. On the first start of a new day of the year it moves on to the
// next word of the list; its letters are laid on the road one at a time (GetAlphabet, asked
// by the platform chain) and collected by the runner (UpdateIndexValue). When every letter
// is in, the challenge is complete: a coin reward becomes collectable in the menu, the
// reward step rises and the day's step of the seven-step track is marked.
//
// Present in both scenes. Each missing letter is laid at most once per scene load, in word
// order; a letter laid and missed stops the supply until the scene is loaded again.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "progression/Words.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class _DailyChallengeManager : public engine::Component, public engine::Singleton<_DailyChallengeManager> {
public:
    static constexpr int kTrackSteps = 7;
    static inline _DailyChallengeManager*& Instance = Singleton::instance;

    bool isChallengeComplete = false;
    std::vector<Words> _AllWords;
    std::vector<bool> IsAlphabetPicked;
    int currentIndex = 0;
    int currentChallenge = -1;
    std::vector<bool> lettersArry;  // per letter: collected, or laid on the road this load
    // Scene objects, owned by the scene this lives in.
    std::vector<engine::ui::Image*> DailyChallengeText_Image;
    engine::GameObject* timerPanel = nullptr;
    engine::GameObject* dailyChallengePanel = nullptr;
    std::array<engine::GameObject*, kTrackSteps> ticks{};
    std::vector<bool> isCurrentRewardGiven = std::vector<bool>(kTrackSteps, false);

    void awake() override;
    void start() override;

    // A new pickup of the next letter to offer, named with its index, or null.
    engine::GameObject* GetAlphabet();
    void UpdateIndexValue(int value);

    void isDailyChallengeComplete();
    void UpdateDailyChallengeReward();
    void UpdateDailyChallengeIndex();
    void updateDailyChallengeUI();
    void UpdateUI();
    void ShowCoins();
    void Init_Challenge();
    void Initialize_Challenge_Data();
    void SetActiveDefaultGameObject();

    // The day's word; null while the list is empty.
    const Words* word() const { return word_; }

    static void resetStatics();

private:
    bool inMenu() const;
    std::vector<bool> storedLetterFlags() const;
    std::vector<bool> storedTrackFlags() const;

    int currentDay = 0;
    int lastDay = -1;
    const Words* word_ = nullptr;
    int currentRewardIndex_ = 0;
    bool currentIndexreward = false;
};
