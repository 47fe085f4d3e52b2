// The daily word challenge over launches on one real prefs.db: the day's word, the letters
// laid and collected, completion, the reward track, the reward popup and the count-down.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "persistence/DataPresistance.h"
#include "persistence/FlagEncoding.h"
#include "progression/DailyChallengesPopup.h"
#include "progression/_Timer.h"
#include "runner/OnCollisionWithPlayer.h"
#include "tests/progression/ProgressionFixture.h"

namespace progression_test {
namespace {

// Reads the saved flags, not the live ones in IsAlphabetPicked, so it shows what a later launch
// would find.
std::vector<bool> storedLetters() { return FlagEncoding::readFlagArray("IsAlphabetPick"); }

class DailyChallenge : public Launches {
protected:
    // The run's scene is its progression alone: no runner, no HUD.
    DailyChallenge() { test_support::allowMissingLinks({"PlayerScript", "GamePlayUI"}); }

    // A saved day: its day of the year, word index and collected letters.
    void saveDay(int day, int wordIndex, const std::vector<bool>& letters) {
        // Only writes the store; a launch or load has to follow before daily() works with these
        // values.
        store().setInt("LastDay", day);
        store().setInt("GetCurrentDayChellengedPrefs", wordIndex);
        FlagEncoding::writeFlagArray("IsAlphabetPick", letters);
    }
    // The name of the letter GetAlphabet lays, or "-" for none.
    std::string offer() {
        // Asking is not free of effect: each call moves on by one letter of the word, also when it
        // yields none.
        GameObject* letter = daily().GetAlphabet();
        return letter ? letter->name() : "-";
    }
    // The runner touching a laid letter.
    void collect(GameObject& letter) {
        if (!runner) {
            runner = &world->createObject("Runner");
            runner->setTag("Player");
            runnerBody = &runner->addComponent<engine::Collider>();
        }
        // The handler is called directly, so no physics step or overlap is needed.
        letter.getComponent<OnCollisionWithPlayer>()->onTriggerEnter(*runnerBody);
    }
    void collectAll() {
        // A word has at most seven letters, so ten calls are enough even when some yield nothing,
        // and the limit ends the loop if the word never completes.
        for (int i = 0; i < 10 && !daily().isChallengeComplete; ++i)
            if (GameObject* letter = daily().GetAlphabet()) collect(*letter);
    }

    GameObject* runner = nullptr;
    engine::Collider* runnerBody = nullptr;
};

// 5 March 2027 is day 64; 6 March 2027 day 65; 5 March 2028, in a leap year, day 65 too.
TEST_F(DailyChallenge, ANewWordOnEachNewDayOfTheYear) {
    launch("2027-03-05T10:00:00");
    EXPECT_EQ(store().getInt("LastDay"), 64);
    EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 0);  // from -1: the first word
    EXPECT_EQ(storedLetters(), std::vector<bool>(daily().word()->Alphabets.size(), false));
    // A new day alone marks nothing on the reward track. The key itself must be absent, since
    // reading a missing flag could look the same as a stored false.
    EXPECT_FALSE(store().hasKey("StowboxPlus:bool:StowboxArray:Bool:isCurrentDayRewardGiven0"));

    // Six flags because the first word has six letters; a list of another length would be
    // discarded at the next launch.
    FlagEncoding::writeFlagArray("IsAlphabetPick", {true, false, false, false, false, false});
    launch("2027-03-05T22:00:00");  // the same day: the word and its letters stay
    EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 0);
    EXPECT_EQ(daily().IsAlphabetPicked[0], true);

    launch("2027-03-06T09:00:00");
    EXPECT_EQ(store().getInt("LastDay"), 65);
    EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 1);
    EXPECT_EQ(storedLetters(), std::vector<bool>(daily().word()->Alphabets.size(), false));

    launch("2028-03-05T09:00:00");  // a year on, the same day of the year: no new word
    EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 1);

    // The word moves on by one for a changed day, not by the number of days passed: index 1
    // becomes 2.
    launch("2029-12-31T09:00:00");  // any other day, however far
    EXPECT_EQ(store().getInt("LastDay"), 365);
    EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 2);
}

TEST_F(DailyChallenge, TheListRepeatsAndAStoredIndexOutsideItWraps) {
    launch("2027-03-05T10:00:00");
    const int words = static_cast<int>(daily()._AllWords.size());
    ASSERT_GE(words, 30);
    for (const Words& w : daily()._AllWords) {
        EXPECT_GE(w.Alphabets.size(), 4u);
        EXPECT_LE(w.Alphabets.size(), 7u);
    }
    // Day 63 is not today's 64, so the index advances from the last word and wraps to 0.
    saveDay(63, words - 1, {});
    launch("2027-03-05T10:00:00");
    EXPECT_EQ(store().getInt("GetCurrentDayChellengedPrefs"), 0);

    saveDay(64, words + 2, {});  // a hand-edited index, the same day
    launch("2027-03-05T11:00:00", "GamePlay");
    // No new day here, so the index is only wrapped when used: words + 2 gives entry 2.
    EXPECT_EQ(daily().word(), &daily()._AllWords[2]);
    EXPECT_EQ(offer(), "0");
}

// Word 2 is five letters long; letters 0 and 2 were collected in an earlier run.
TEST_F(DailyChallenge, EachMissingLetterIsLaidOncePerLoadInWordOrder) {
    launch("2027-03-05T10:00:00");
    ASSERT_EQ(daily()._AllWords[2].Alphabets.size(), 5u);
    saveDay(64, 2, {true, false, true, false, false});
    load("GamePlay");
    std::vector<std::string> offers;
    // Calls one to five go through letters 0 to 4, with "-" for the collected 0 and 2; the sixth
    // is past the end of the word.
    for (int i = 0; i < 6; ++i) offers.push_back(offer());
    EXPECT_EQ(offers, (std::vector<std::string>{"-", "1", "-", "3", "4", "-"}));
    // Letter 1 went by uncollected: nothing more until the scene loads again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(offer(), "-");
    // Loading starts again at letter 0, which is still collected, so the missing letter 1 comes
    // with the second call.
    load("GamePlay");
    EXPECT_EQ(offer(), "-");
    EXPECT_EQ(offer(), "1");
}

TEST_F(DailyChallenge, CollectedLettersAreSavedAndShownGreen) {
    launch("2027-03-05T10:00:00", "GamePlay");
    GameObject* first = daily().GetAlphabet();
    ASSERT_NE(first, nullptr);
    collect(*first);
    const std::vector<bool> saved = storedLetters();
    EXPECT_EQ(saved[0], true);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), true), 1);
    const Words& word = *daily().word();
    EXPECT_EQ(hudLetters[0]->sprite, word.GreenAlphabet[0]);
    EXPECT_EQ(hudLetters[1]->sprite, word.GreyAlphabet[1]);
    EXPECT_TRUE(shown(&hudLetters[word.Alphabets.size() - 1]->gameObject()));
    // The HUD has more slots than this word has letters, and the first one left over must be
    // hidden.
    EXPECT_FALSE(shown(&hudLetters[word.Alphabets.size()]->gameObject()));
    EXPECT_FALSE(daily().isChallengeComplete);
}

// Tiles are painted for the day's word alone: the rest of the list costs no start-up time.
TEST_F(DailyChallenge, OnlyTheDaysWordHasItsTilesPainted) {
    launch("2027-03-05T10:00:00");
    for (const Words& w : daily()._AllWords) {
        // word() points into _AllWords, so comparing addresses finds today's entry even if two
        // words were spelled alike.
        const bool today = &w == daily().word();
        EXPECT_EQ(w.GreyAlphabet.size(), today ? w.Alphabets.size() : 0u);
        EXPECT_EQ(w.GreenAlphabet.size(), today ? w.Alphabets.size() : 0u);
    }
}

// The step counts completed words and returns to 0 after 7, so the cases cover the first step, the
// last one and the wrap.
struct StepCase {
    int before;  // the reward step before the completion
    int after;
};

class Completion : public DailyChallenge, public testing::WithParamInterface<StepCase> {};

TEST_P(Completion, PaysACoinMakesTheRewardCollectableAndMarksTheTrack) {
    launch("2027-03-05T10:00:00", "GamePlay");
    store().setInt("getRewardDailyChallenge", GetParam().before);
    // Index 6 is the last of the seven marks: completing the word sets flag 6, and the index goes
    // back to 0.
    store().setInt("GetCurrentBonusIndex", 6);
    FlagEncoding::writeFlagArray("isCurrentDayRewardGiven", {true, true, false, false, false, false, false});
    // Loaded again after the store is written, so the scene starts from the prepared reward state.
    load("GamePlay");
    const int coins = stats().CoinsCount();
    collectAll();
    ASSERT_TRUE(daily().isChallengeComplete);
    // The coin is paid once for the whole word, not for each letter.
    EXPECT_EQ(stats().CoinsCount(), coins + 1);
    // 1 means the reward is waiting to be collected; taking it turns the value into 2.
    EXPECT_EQ(store().getInt("rewardDailyChallenge"), 1);
    EXPECT_EQ(store().getInt("getRewardDailyChallenge"), GetParam().after);
    EXPECT_TRUE(GameManager::instance()->isDailyTaskComplete);
    EXPECT_TRUE(FlagEncoding::readFlag("isChallengeCompletePrefs", false));
    // The marks made before stay; the step marked now is the last, and the track wraps.
    EXPECT_EQ(FlagEncoding::readFlagArray("isCurrentDayRewardGiven"),
              (std::vector<bool>{true, true, false, false, false, false, true}));
    EXPECT_EQ(store().getInt("GetCurrentBonusIndex"), 0);
    EXPECT_EQ(daily().GetAlphabet(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, Completion,
                         testing::Values(StepCase{0, 1}, StepCase{6, 7}, StepCase{7, 1}));  // past 7: 1, so it pays

TEST_F(DailyChallenge, TheMenuShowsTheCountDownOnceTheWordIsComplete) {
    launch("2027-03-05T23:59:57", "GamePlay");
    collectAll();
    load("MainMenu");
    dailyPopup.popup->OnDailyChallengesButtonClicked();
    // The popup fills in its text over a frame: from 23:59:57 three seconds are left until
    // midnight.
    frames(1);
    EXPECT_TRUE(shown(named("timerPanel")));
    EXPECT_FALSE(shown(named("dailyChallengePanel")));
    auto* text = named("timerText")->getComponent<engine::ui::Text>();
    EXPECT_EQ(text->text, "0 : 00 : 03");
    frames(60);
    EXPECT_EQ(text->text, "0 : 00 : 02");
    // Five more seconds run well past midnight; the count must neither go below zero nor begin a
    // new day's 24 hours.
    frames(60 * 5);
    EXPECT_EQ(text->text, "0 : 00 : 00");  // it stops at midnight
}

// The day after a completed word the menu shows the new word's letters, not yesterday's
// count-down.
TEST_F(DailyChallenge, TheNextDayShowsTheNewWordAfterACompletedOne) {
    launch("2027-03-05T10:00:00", "GamePlay");
    collectAll();
    launch("2027-03-06T09:00:00");
    dailyPopup.popup->OnDailyChallengesButtonClicked();
    frames(1);
    EXPECT_FALSE(daily().isChallengeComplete);
    EXPECT_FALSE(shown(named("timerPanel")));
    EXPECT_TRUE(shown(named("dailyChallengePanel")));
}

// Hours are never padded, and 10 is the first value that needs no zero in front.
TEST(Timer, PadsMinutesAndSecondsBelowTen) {
    EXPECT_EQ(_Timer::format(5, 7, 30), "5 : 07 : 30");
    EXPECT_EQ(_Timer::format(23, 10, 9), "23 : 10 : 09");
    EXPECT_EQ(_Timer::format(0, 0, 0), "0 : 00 : 00");
}

// A step pays 500 coins times its number, so step 3 pays 1500. Step 0 pays nothing and leaves the
// button in place, though the popup shows 500.
struct RewardCase {
    int step;
    int paid;
    bool buttonAfter;
    const char* shownAmount;  // ShowCoins
};

class Reward : public DailyChallenge, public testing::WithParamInterface<RewardCase> {};

TEST_P(Reward, PaysFiveHundredTimesTheStepOnce) {
    launch("2027-03-05T10:00:00");
    store().setInt("rewardDailyChallenge", 1);
    store().setInt("getRewardDailyChallenge", GetParam().step);
    // With an argument CoinsCount sets the balance; without one it reads it.
    stats().CoinsCount(100);
    load("MainMenu");
    dailyPopup.popup->OnDailyChallengesButtonClicked();
    frames(1);
    EXPECT_EQ(dailyPopup.popup->rewardText->text, GetParam().shownAmount);
    GameObject* button = named("rewardBtnClick");
    ASSERT_TRUE(shown(button));
    click(button);
    EXPECT_EQ(stats().CoinsCount(), 100 + GetParam().paid);
    EXPECT_EQ(shown(button), GetParam().buttonAfter);
    // Step 0 paid nothing and its button is still there, so the once-only checks below do not
    // apply to it.
    if (GetParam().buttonAfter) return;
    EXPECT_EQ(store().getInt("rewardDailyChallenge"), 2);
    // The button is hidden by now, so the method is called directly: the stored 2 alone has to
    // stop a second payment.
    dailyPopup.popup->rewardBtnClick();  // taken once only
    EXPECT_EQ(stats().CoinsCount(), 100 + GetParam().paid);
    // The button must stay hidden after a reload too, when only the stored state can tell that the
    // reward was taken.
    load("MainMenu");
    EXPECT_FALSE(dailyPopup.popup->rewardBtn->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Steps, Reward,
                         testing::Values(RewardCase{3, 1500, false, "1500"}, RewardCase{1, 500, false, "500"},
                                         RewardCase{7, 3500, false, "3500"}, RewardCase{0, 0, true, "500"}));

TEST_F(DailyChallenge, SavedLettersThatDoNotFitTheWordAreNoSavedState) {
    launch("2027-03-05T10:00:00");
    const size_t letters = daily().word()->Alphabets.size();
    for (int length : {2000000000, 2, static_cast<int>(letters) + 1}) {
        FlagEncoding::writeFlagArray("IsAlphabetPick", std::vector<bool>(letters, true));
        store().setInt("StowboxArray:Bool:L:IsAlphabetPick", length);
        engine::log::Capture captured;
        launch("2027-03-05T11:00:00", "GamePlay");
        const std::string said = captured.text();
        EXPECT_EQ(daily().IsAlphabetPicked, std::vector<bool>(letters, false)) << length;
        const size_t first = said.find("daily challenge: the save holds " + std::to_string(length) + " letter flags");
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find("daily challenge:", first + 1), std::string::npos) << said;  // said once
        EXPECT_EQ(offer(), "0");
    }
}

}  // namespace
}  // namespace progression_test
