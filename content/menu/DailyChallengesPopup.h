#pragma once
// The daily-challenge popup of the menu: the day's letters (or, once the word is complete,
// the count-down to the next day), the seven-step reward track with its ticks, and the
// reward with its collect button. It lives under the daily-challenge manager's object,
// which is active from the menu's start so a new day's word is chosen at once.
namespace engine {
class GameObject;
}
class DailyChallengesPopup;
class _DailyChallengeManager;

namespace content {

class Builder;

struct DailyPopupParts {
    engine::GameObject* DailyChallenges = nullptr;  // the popup, hidden at start
    DailyChallengesPopup* popup = nullptr;
    _DailyChallengeManager* manager = nullptr;
};

DailyPopupParts buildDailyChallengesPopup(Builder& b, engine::GameObject& canvas);

}  // namespace content
