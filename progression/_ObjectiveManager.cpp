#include "progression/_ObjectiveManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Transaction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "persistence/GameStats.h"
#include "progression/MenuSeam.h"


namespace {

// The reported key of each objective, in ladder order. The texts do not name their keys
// (the distance objective reads "Score"), so a report is matched by key, not by text.
const std::array<const char*, _ObjectiveManager::kObjectives> kKeys{"Coins", "Meters", "Score", "Magnet",
                                                                     "Score Booster"};

// The string-table key of each objective's text; {0} is its target.
const std::array<const char*, _ObjectiveManager::kObjectives> kTextKeys{
    "objective.coins", "objective.distance", "objective.score", "objective.magnets", "objective.boosters"};

int objectiveOf(const std::string& key) {
    for (int i = 0; i < _ObjectiveManager::kObjectives; ++i)
        if (key == kKeys[static_cast<size_t>(i)]) return i;
    return -1;
}

void setInteractable(engine::ui::Button* button, bool on) {
    if (button) button->setInteractable(on);
}

GameStats* balance() {
    GameManager* manager = engine::linked(GameManager::instance());
    return manager ? manager->gamestats : nullptr;
}

}  // namespace

void _ObjectiveManager::awake() {
    claim();
    GetDataFromPrefs();
    InitObjectives();
    Update_Objectives();
    // What a run achieved stays collectable.
    if (IsComplete) setInteractable(mission_Buttons[static_cast<size_t>(currentIndex)], true);
}

void _ObjectiveManager::GetDataFromPrefs() {
    const engine::KeyValueStore& store = engine::prefs();
    _Coins = store.getInt("Obj_Coins", 100);
    _Distance = store.getInt("Obj_Distance", 500);
    _Score = store.getInt("Obj_Score", 5000);
    _MagnetsPicks = store.getInt("Obj_MagnetPicks", 2);
    _ScoreBoosterPicks = store.getInt("Obj_Score_Booster", 2);
    // A hand-edited index outside the ladder wraps into it.
    currentIndex = ((store.getInt("Obj_CurrentIndex", 0) % kObjectives) + kObjectives) % kObjectives;
    IsComplete = store.getInt(kMetKey, 0) == 1;
}

// Writes the five targets and the ladder position together; whether the objective was met is not
// among them.
void _ObjectiveManager::SetDataToPrefs() {
    engine::KeyValueStore& store = engine::prefs();
    store.setInt("Obj_Coins", _Coins);
    store.setInt("Obj_Distance", _Distance);
    store.setInt("Obj_Score", _Score);
    store.setInt("Obj_MagnetPicks", _MagnetsPicks);
    store.setInt("Obj_Score_Booster", _ScoreBoosterPicks);
    store.setInt("Obj_CurrentIndex", currentIndex);
}

void _ObjectiveManager::InitObjectives() {
    // The list keeps the English texts; the ladder shows each in the current language.
    _objectivesList.clear();
    for (int i = 0; i < kObjectives; ++i)
        _objectivesList.push_back(engine::ui::tr(kTextKeys[size_t(i)], engine::ui::Language::English,
                                                 {std::to_string(target(i))}));
}

void _ObjectiveManager::Update_Objectives() {
    InitObjectives();
    for (size_t i = 0; i < _objectivesList.size(); ++i) {
        setInteractable(mission_Buttons[i], false);
        if (mission_Text[i]) mission_Text[i]->say(kTextKeys[i], {std::to_string(target(static_cast<int>(i)))});
        if (mission_ButtonsText[i]) mission_ButtonsText[i]->text = std::to_string(coinsToSkip[i]);
    }
}

int _ObjectiveManager::target(int objective) const {
    switch (objective) {
        case 0: return _Coins;
        case 1: return _Distance;
        case 2: return _Score;
        case 3: return _MagnetsPicks;
        case 4: return _ScoreBoosterPicks;
        default: return 0;
    }
}

void _ObjectiveManager::IsObjectiveComplete(int value, const std::string& key) {
    if (IsComplete || key.empty()) return;
    static constexpr void (_ObjectiveManager::*kGrow[kObjectives])() = {
        &_ObjectiveManager::growCoins, &_ObjectiveManager::growDistance, &_ObjectiveManager::growScore,
        &_ObjectiveManager::growMagnets, &_ObjectiveManager::growBoosters};
    const int objective = objectiveOf(key);
    if (objective == currentIndex && value >= target(objective)) {
        (this->*kGrow[objective])();
        IsComplete = true;
        // The grown target and the met mark are saved together: one without the other
        // would lock the skip while the target has grown.
        engine::Transaction met;
        SetDataToPrefs();
        engine::prefs().setInt(kMetKey, 1);
        met.commit();
    }
    if (IsComplete) setInteractable(mission_Buttons[static_cast<size_t>(currentIndex)], true);
}

bool _ObjectiveManager::canPay(int objective) const {
    GameStats* stats = balance();  // its getters write a missing key's default
    return stats && stats->CoinsCount() >= coinsToSkip[static_cast<size_t>(objective)];
}

// Every skip button moves the ladder on by one from wherever it stands; the first grows
// no target, the others grow their own. The price comes off the balance the player sees,
// and off the coin total beside it.
void _ObjectiveManager::skip(int objective, void (_ObjectiveManager::*grow)()) {
    if (!canPay(objective)) {
        if (notEnoughCoins) notEnoughCoins->setActive(true);
        invoke("NotEnoughCoinHide", kNoticeSeconds, [this] { NotEnoughCoinHide(); });
        return;
    }
    engine::Transaction purchase;
    if (grow) (this->*grow)();
    setInteractable(mission_Buttons[static_cast<size_t>(currentIndex)], false);
    currentIndex = (currentIndex + 1) % kObjectives;
    SetDataToPrefs();
    engine::prefs().setInt(kMetKey, 0);
    const int price = coinsToSkip[static_cast<size_t>(objective)];
    GameStats* stats = balance();
    stats->CoinsCount(stats->CoinsCount() - price);
    GameManager::totalCoin -= price;
    menu_seam::showBalance();
    Update_Objectives();
    purchase.commit();
}

void _ObjectiveManager::NotEnoughCoinHide() {
    if (notEnoughCoins) notEnoughCoins->setActive(false);
}

// Button n passes index n - 1, which picks the price; the second argument names the target that
// grows with it.
void _ObjectiveManager::SkipMission1() { skip(0, nullptr); }
void _ObjectiveManager::SkipMission2() { skip(1, &_ObjectiveManager::growDistance); }
void _ObjectiveManager::SkipMission3() { skip(2, &_ObjectiveManager::growScore); }
void _ObjectiveManager::SkipMission4() { skip(3, &_ObjectiveManager::growMagnets); }
void _ObjectiveManager::SkipMission5() { skip(4, &_ObjectiveManager::growBoosters); }

void _ObjectiveManager::OpenObjectivePanel() {
    if (!ObjectivePanel) return;
    ObjectivePanel->setActive(true);
    // Set to zero before the tween, so the panel grows from nothing each time it opens.
    ObjectivePanel->transform().setLocalScale(engine::Vec3(0.0f));
    engine::tween::scale(*ObjectivePanel, engine::Vec3(1.0f), 1.0f, engine::tween::Ease::OutBack);
}

void _ObjectiveManager::OnMissionButtonClicked() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
    // The ladder lies over the missions popup it opened from, which stays open: the popup flag stays set.
    if (ObjectivePanel) ObjectivePanel->transform().setLocalScale(engine::Vec3(0.0f));
}

