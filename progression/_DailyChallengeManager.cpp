#include "progression/_DailyChallengeManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "persistence/DataPresistance.h"
#include "persistence/GameStats.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/MenuSeam.h"
#include "engine/storage/Transaction.h"


namespace {

// The highest reward step that is kept. Completion goes back to 0 beyond it, and ShowCoins ignores
// a step above it.
constexpr int kMaxRewardStep = 7;
constexpr int kCoinsPerStep = 500;

// Kept outside the manager, so a damaged save is reported once and not again by the manager of the
// next scene.
bool gBadLettersReported = false;
bool gBadTrackReported = false;

// The remainder of a negative number is negative in C++, hence the second step: for -1 of 5, -1 +
// 5 is 4, and 4 % 5 stays 4. A count of 0 gives 0 instead of dividing by it.
int wrap(int index, int count) { return count > 0 ? ((index % count) + count) % count : 0; }

GameStats* stats() {
    GameManager* manager = engine::linked(GameManager::instance());
    return manager ? manager->gamestats : nullptr;
}

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void reportOnce(bool& reported, const std::string& message) {
    if (reported) return;
    reported = true;
    engine::log::error(message);
}

}  // namespace

void _DailyChallengeManager::awake() { claim(); }

void _DailyChallengeManager::start() {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    if (!saved) return;
    isChallengeComplete = saved->isChallengeComplete();
    currentChallenge = saved->GetTodaysChallengedIndex();
    currentIndexreward = saved->isCurrentBonusGivenIndex();
    lastDay = saved->LastDayPlay();
    currentDay = engine::DeviceClock::dayOfYear();
    Init_Challenge();
    // Chosen after a new day has cleared yesterday's completion, so it shows the new word.
    SetActiveDefaultGameObject();
    Initialize_Challenge_Data();
    if (inMenu()) {
        updateDailyChallengeUI();
        ShowCoins();
    }
}

bool _DailyChallengeManager::inMenu() const { return gameObject().scene().name() == "MainMenu"; }

void _DailyChallengeManager::SetActiveDefaultGameObject() {
    if (!inMenu()) return;
    setShown(timerPanel, isChallengeComplete);
    setShown(dailyChallengePanel, !isChallengeComplete);
}

// Any day of the year other than the stored one starts the next word; the reward state,
// step and track carry over.
void _DailyChallengeManager::Init_Challenge() {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    if (!saved || currentDay == lastDay || _AllWords.empty()) return;
    lastDay = currentDay;
    isChallengeComplete = false;
    currentChallenge = wrap(currentChallenge + 1, static_cast<int>(_AllWords.size()));
    saved->IsAlphabetPick(_AllWords[static_cast<size_t>(currentChallenge)].IsAlphabetPicked);
    saved->GetTodaysChallengedIndex(currentChallenge);
    saved->isChallengeComplete(isChallengeComplete);
    saved->LastDayPlay(lastDay);
    saved->isCurrentBonusGivenIndex(currentIndexreward);
}

void _DailyChallengeManager::Initialize_Challenge_Data() {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    if (!saved || _AllWords.empty()) return;
    currentIndex = saved->currentAlphabetIndex();
    currentRewardIndex_ = wrap(saved->GetCurrentBonusIndex(), kTrackSteps);
    // A stored index outside the list (a shorter list, a hand-edited save) wraps into it.
    currentChallenge = wrap(currentChallenge, static_cast<int>(_AllWords.size()));
    Words& word = _AllWords[static_cast<size_t>(currentChallenge)];
    word.paintTiles();  // only the day's word is ever shown
    word_ = &word;
    const std::vector<bool> stored = storedLetterFlags();
    IsAlphabetPicked = stored.empty() ? word_->IsAlphabetPicked : stored;
    lettersArry = IsAlphabetPicked;
    // The track is read in every scene, so a completion in a run keeps the earlier marks.
    const std::vector<bool> track = storedTrackFlags();
    if (!track.empty()) isCurrentRewardGiven = track;
    UpdateUI();
}

// The day's saved letter flags; empty (a fresh day) when none are saved or when their
// count does not fit today's word, which only a damaged or hand-edited save gives.
std::vector<bool> _DailyChallengeManager::storedLetterFlags() const {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    const int length = saved->IsAlphabetPickLength();
    if (length == 0) return {};
    const int letters = static_cast<int>(word_->Alphabets.size());
    if (length != letters) {
        reportOnce(gBadLettersReported, "daily challenge: the save holds " + std::to_string(length) +
                                            " letter flags for today's word of " + std::to_string(letters) +
                                            " letters; the day starts with no letters collected");
        return {};
    }
    return saved->IsAlphabetPick();
}

// The reward track's saved marks, one per step, padded to the seven steps; empty when
// none are saved or when the count is more than the track holds.
std::vector<bool> _DailyChallengeManager::storedTrackFlags() const {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    const int length = saved->isCurrentDayRewardGivenLength();
    if (length <= 0) return {};
    if (length > kTrackSteps) {
        reportOnce(gBadTrackReported, "daily challenge: the save holds " + std::to_string(length) +
                                          " reward-track marks for a track of 7 steps; the marks are ignored");
        return {};
    }
    std::vector<bool> flags = saved->isCurrentDayRewardGiven();
    flags.resize(kTrackSteps, false);
    return flags;
}

void _DailyChallengeManager::UpdateUI() {
    if (!word_) return;
    // Stops at the shorter of word and slots; slots beyond the word are not touched.
    for (size_t i = 0; i < word_->Alphabets.size() && i < DailyChallengeText_Image.size(); ++i) {
        engine::ui::Image* slot = DailyChallengeText_Image[i];
        if (!slot) continue;
        slot->gameObject().setActive(true);
        const auto& pictures = i < IsAlphabetPicked.size() && IsAlphabetPicked[i] ? word_->GreenAlphabet : word_->GreyAlphabet;
        // Without painted pictures the slot keeps the sprite it has.
        if (i < pictures.size()) slot->sprite = pictures[i];
    }
}

// A call offers at most one letter, and a collected letter uses up a call. Take three letters with
// only the first collected and currentIndex 0: the first call returns null and moves to 1, the
// second lays letter 1, the third lays letter 2 and returns to 0. The fourth passes letter 0
// again, and from the fifth on letter 1 blocks with null unless it has been collected.
engine::GameObject* _DailyChallengeManager::GetAlphabet() {
    if (isChallengeComplete || !word_) return nullptr;
    const int letters = static_cast<int>(IsAlphabetPicked.size());
    if (letters == 0) return nullptr;
    // The saved index may lie outside the word. It then skips the block below and is wrapped at
    // the end: 7 with five letters becomes 3.
    const bool within = currentIndex >= 0 && currentIndex < letters;
    if (within && !IsAlphabetPicked[static_cast<size_t>(currentIndex)]) {
        // Laid earlier and missed: nothing more this load.
        if (lettersArry[static_cast<size_t>(currentIndex)]) return nullptr;
        if (static_cast<size_t>(currentIndex) >= word_->CollectableAlphabets.size()) return nullptr;
        engine::GameObject& letter = engine::World::current().instantiate(
            word_->CollectableAlphabets[static_cast<size_t>(currentIndex)], engine::Vec3(0.0f), engine::Quat{1, 0, 0, 0});
        lettersArry[static_cast<size_t>(currentIndex)] = true;
        letter.setName(std::to_string(currentIndex));
        currentIndex = (currentIndex + 1) % letters;
        return &letter;
    }
    currentIndex = wrap(currentIndex + 1, letters);
    return nullptr;
}

void _DailyChallengeManager::UpdateIndexValue(int value) {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    // A letter named outside today's word is no letter of it.
    if (!saved || value < 0 || value >= static_cast<int>(IsAlphabetPicked.size())) return;
    // The last letter pays the word's reward: letters, track and coins go in together.
    engine::Transaction pick;
    IsAlphabetPicked[static_cast<size_t>(value)] = true;
    saved->IsAlphabetPick(IsAlphabetPicked);
    isDailyChallengeComplete();
    pick.commit();
    SetActiveDefaultGameObject();
    UpdateUI();
}

void _DailyChallengeManager::isDailyChallengeComplete() {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    GameManager* manager = engine::linked(GameManager::instance());
    if (!saved) return;
    for (bool picked : IsAlphabetPicked) {
        if (!picked) {
            isChallengeComplete = false;
            if (manager) manager->isDailyTaskComplete = false;
            saved->isChallengeComplete(false);
            return;
        }
        isChallengeComplete = true;
        saved->isChallengeComplete(true);
    }
    if (!isChallengeComplete) return;
    if (inMenu()) {
        UpdateDailyChallengeReward();
        menu_seam::showBalance();
    } else {
        UpdateDailyChallengeIndex();
    }
    GameStats* balance = stats();
    if (!balance) return;
    int step = engine::saturatingAdd(balance->GetRewardDailyChallenge(), 1);
    balance->GetRewardDailyChallenge(step);
    balance->RewardDailyChallenge(1);
    // Past the seventh step the track starts again at the first, so this completion pays too.
    if (step > kMaxRewardStep) balance->GetRewardDailyChallenge(1);
    if (manager) manager->isDailyTaskComplete = true;
    balance->CoinsCount(engine::saturatingAdd(balance->CoinsCount(), balance->RewardDailyChallenge()));
}

void _DailyChallengeManager::UpdateDailyChallengeIndex() {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    if (!saved) return;
    isCurrentRewardGiven.resize(kTrackSteps, false);
    isCurrentRewardGiven[static_cast<size_t>(currentRewardIndex_)] = true;
    saved->isCurrentDayRewardGiven(isCurrentRewardGiven);
    currentRewardIndex_ = (currentRewardIndex_ + 1) % kTrackSteps;
    saved->GetCurrentBonusIndex(currentRewardIndex_);
}

void _DailyChallengeManager::UpdateDailyChallengeReward() {
    DataPresistance* saved = engine::linked(DataPresistance::data);
    if (!saved || currentIndexreward) return;
    updateDailyChallengeUI();
    currentIndexreward = true;
    saved->isCurrentBonusGivenIndex(true);
    setShown(ticks[static_cast<size_t>(currentRewardIndex_)], true);
    UpdateDailyChallengeIndex();
}

// Marks are never cleared: after seven completions every step stays ticked.
void _DailyChallengeManager::updateDailyChallengeUI() {
    const std::vector<bool> stored = storedTrackFlags();
    // An empty result means no usable marks were saved, so the ones in memory stay.
    if (!stored.empty()) isCurrentRewardGiven = stored;
    for (size_t i = 0; i < ticks.size(); ++i) setShown(ticks[i], i < isCurrentRewardGiven.size() && isCurrentRewardGiven[i]);
}

void _DailyChallengeManager::ShowCoins() {
    GameStats* balance = stats();
    DailyChallengesPopup* popup = engine::linked(DailyChallengesPopup::instance());
    if (!balance || !popup) return;
    const int step = balance->GetRewardDailyChallenge();
    if (step < 0 || step > kMaxRewardStep) return;
    if (popup->rewardText) popup->rewardText->text = std::to_string(kCoinsPerStep * std::max(step, 1));
    setShown(popup->coinImage, true);
}

void _DailyChallengeManager::resetStatics() {
    Singleton::resetStatics();
    gBadLettersReported = false;
    gBadTrackReported = false;
}
