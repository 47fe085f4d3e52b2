// The missions popup and the objective ladder, through their real handlers and the real
// popups on one real prefs.db.
#include <climits>
#include <string>

#include "engine/ui/ScaleTransition.h"
#include "progression/Mission.h"
#include "progression/MissionsPanel.h"
#include "tests/progression/ProgressionFixture.h"

namespace progression_test {
namespace {

class Missions : public Launches {
protected:
    Missions() { test_support::allowMissingLinks({"PowerUpgradeManager"}); }  // a menu without the store

    void openMissions() {
        ASSERT_TRUE(menu_seam::openPopup(*missions.missionPannel));
        frames(70);  // grown
    }
    void openLadder() {
        openMissions();
        click(named("OpenObjectivePanel"));
        frames(70);
    }
    _ObjectiveManager& ladder() { return *missions.ladder; }
    std::string text(int objective) { return ladder().mission_Text[size_t(objective)]->shown(); }
    bool skippable(int objective) { return ladder().mission_Buttons[size_t(objective)]->interactable(); }
};

TEST_F(Missions, EntriesShowTheirStoredStateAndPayOnce) {
    launch("2027-03-05T10:00:00");
    // The states are written after the menu scene has loaded, so the entries have to pick them up
    // when the popup opens.
    store().setString("Mission1", "Unlocked");
    store().setString("Mission3", "Completed");
    stats().CoinsCount(50);
    // Raised by hand so that the check after the click can see it cleared.
    GameManager::instance()->missionCompleteCheck = true;
    openMissions();
    // The helper also gives false for an object that is not found, so this line alone does not
    // prove that the button is on screen.
    EXPECT_FALSE(interactable(named("MissionClick(0)")));
    EXPECT_TRUE(interactable(named("MissionClick(1)")));
    EXPECT_EQ(named("MissionClick(3)"), nullptr);  // hidden, its tick shown
    EXPECT_TRUE(shown(missions.panel->mission[3]->tick));

    click(named("MissionClick(1)"));
    EXPECT_EQ(store().getString("Mission1"), "Completed");
    EXPECT_EQ(stats().CoinsCount(), 50 + missions.panel->mission[1]->coinsOnCompletion);
    EXPECT_FALSE(GameManager::instance()->missionCompleteCheck);
    EXPECT_EQ(named("MissionClick(1)"), nullptr);
    EXPECT_TRUE(shown(missions.panel->mission[1]->tick));
    // Calls the handler directly because the button is hidden by now and can no longer be found by
    // name.
    missions.panel->mission[1]->MissionClick(1);  // a second press pays nothing
    EXPECT_EQ(stats().CoinsCount(), 50 + missions.panel->mission[1]->coinsOnCompletion);

    // The new launch drops the world and the process-wide state, so the tick can only come from
    // the "Completed" in the save.
    launch("2027-03-05T11:00:00");
    openMissions();
    EXPECT_EQ(named("MissionClick(1)"), nullptr);
    EXPECT_TRUE(shown(missions.panel->mission[1]->tick));
}

TEST_F(Missions, CollectingStopsTheMissionButtonPulse) {
    launch("2027-03-05T10:00:00");
    store().setString("Mission0", "Unlocked");
    GameObject& button = world->createObject("missionBtn");
    auto& pulse = button.addComponent<engine::ui::ScaleTransition>();
    GameObject& splash = world->createObject("missionCompleteSplash");
    // The link has to be made before the click, since it is how the mission handler reaches this
    // button and splash.
    menu_seam::link({nullptr, &button, &splash, nullptr});
    openMissions();
    click(named("MissionClick(0)"));
    EXPECT_FALSE(pulse.enabled());
    EXPECT_FALSE(splash.activeSelf());
}

TEST_F(Missions, LadderStartsFromTheDefaultTargetsWithEverySkipLocked) {
    launch("2027-03-05T10:00:00");
    openLadder();
    EXPECT_EQ(text(0), "Collect 100 Coins In Single Run.");
    EXPECT_EQ(text(1), "Run 500 Score In Single Run.");
    EXPECT_EQ(text(2), "Score 5000 Points In Single Run.");
    EXPECT_EQ(text(3), "Pickup 2 Magnets In Single Run.");
    EXPECT_EQ(text(4), "Pickup 2 Score Boosters In Single Run.");
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(skippable(i)) << i;
        // Compared with the ladder's own price list, so a change of prices does not break the
        // test.
        EXPECT_EQ(ladder().mission_ButtonsText[size_t(i)]->text, std::to_string(ladder().coinsToSkip[size_t(i)]));
    }
}

// One row of the table below: a report made while a given objective is current, and its expected
// effect. When completes is false, grown is not read; the test then requires that grownKey was not
// stored.
struct Report {
    int current;      // the current objective
    const char* key;  // the reported figure
    int value;
    bool completes;
    const char* grownKey;  // its target's key
    int grown;
};

class Reports : public Missions, public testing::WithParamInterface<Report> {};

// A report completes only the objective that tracks its key; the texts do not tell them
// apart ("Run 500 Score" is the distance, "Score Boosters" not the score).
TEST_P(Reports, CompleteOnlyTheObjectiveThatTracksTheKey) {
    const Report& r = GetParam();
    // The index is written into the opened save and the scene is then loaded again, so that a
    // newly built ladder starts from it. Setting it after the load would leave the ladder on its
    // old objective.
    launch("2027-03-05T10:00:00", "GamePlay");
    store().setInt("Obj_CurrentIndex", r.current);
    load("GamePlay");
    _ObjectiveManager::Instance->IsObjectiveComplete(r.value, r.key);
    EXPECT_EQ(_ObjectiveManager::Instance->IsComplete, r.completes);
    // A target is stored only once it has grown, so an absent key shows that the report left it
    // alone.
    if (r.completes) EXPECT_EQ(store().getInt(r.grownKey), r.grown);
    else EXPECT_FALSE(store().hasKey(r.grownKey));
}

// The rows take both sides of the limit: 100 coins meet the default target of 100 and 99 do not. A
// met target doubles, as in 100 to 200 or 2 to 4. High values under another objective's key, or
// under an empty key, must not count.
INSTANTIATE_TEST_SUITE_P(
    Ladder, Reports,
    testing::Values(Report{0, "Coins", 100, true, "Obj_Coins", 200}, Report{0, "Coins", 99, false, "Obj_Coins", 0},
                    Report{1, "Meters", 500, true, "Obj_Distance", 1000},
                    Report{1, "Score", 9000, false, "Obj_Distance", 0},
                    Report{2, "Score", 5000, true, "Obj_Score", 10000},
                    Report{2, "Score Booster", 9000, false, "Obj_Score", 0},
                    Report{3, "Magnet", 2, true, "Obj_MagnetPicks", 4},
                    Report{4, "Score Booster", 2, true, "Obj_Score_Booster", 4},
                    Report{4, "Magnet", 2, false, "Obj_Score_Booster", 0},
                    Report{0, "", 1000, false, "Obj_Coins", 0}));

// A target from the save near the top of the range grows to the top, not past it.
TEST_F(Missions, ATargetAtTheTopOfTheRangeStaysThere) {
    launch("2027-03-05T10:00:00", "GamePlay");
    // Doubling INT_MAX - 5 would overflow an int, so the growth has to be limited before the
    // result is stored.
    store().setInt("Obj_Coins", INT_MAX - 5);
    load("GamePlay");
    _ObjectiveManager::Instance->IsObjectiveComplete(INT_MAX, "Coins");
    EXPECT_EQ(store().getInt("Obj_Coins"), INT_MAX);
}

// The run reports at its crash; the menu then offers the skip, in the same launch and
// after a restart, until it is taken.
TEST_F(Missions, AnObjectiveMetInARunUnlocksItsSkipInTheMenuUntilSkipped) {
    launch("2027-03-05T10:00:00", "GamePlay");
    _ObjectiveManager::Instance->IsObjectiveComplete(150, "Coins");
    _ObjectiveManager::Instance->IsObjectiveComplete(400, "Coins");  // once per objective
    EXPECT_EQ(store().getInt("Obj_Coins"), 200);
    load("MainMenu");
    openLadder();
    EXPECT_EQ(text(0), "Collect 200 Coins In Single Run.");
    EXPECT_TRUE(skippable(0));

    launch("2027-03-05T11:00:00");  // a restart keeps what the run achieved
    openLadder();
    EXPECT_TRUE(skippable(0));
    EXPECT_EQ(text(0), "Collect 200 Coins In Single Run.");  // grown once, not again
    stats().CoinsCount(1000);
    click(named("SkipMission1"));
    EXPECT_EQ(store().getInt("Obj_CurrentIndex"), 1);
    EXPECT_FALSE(skippable(0));
    EXPECT_FALSE(skippable(1));

    launch("2027-03-05T12:00:00");  // the skip is taken: nothing is pending
    openLadder();
    EXPECT_FALSE(skippable(1));
    EXPECT_EQ(store().getInt(_ObjectiveManager::kMetKey), 0);
}

// A skip is a purchase: it is paid from the balance the player sees, the coin total
// follows it, and too few coins show the store's notice and change nothing.
TEST_F(Missions, SkipsChargeTheBalanceAndMoveOnFromWhereverTheLadderStands) {
    launch("2027-03-05T10:00:00");
    store().setInt("Obj_CurrentIndex", 4);
    launch("2027-03-05T10:00:00");
    engine::ui::Text& coinsLabel = engine::World::current().createObject("currentCoinsText").addComponent<engine::ui::Text>();
    menu_seam::link({&coinsLabel, nullptr, nullptr, nullptr});
    openLadder();
    const int price = ladder().coinsToSkip[2];
    stats().CoinsCount(price - 1);
    GameManager::totalCoin = 5000;  // the hidden total decides nothing
    ladder().SkipMission3();
    EXPECT_EQ(stats().CoinsCount(), price - 1);
    EXPECT_EQ(GameManager::totalCoin, 5000);
    EXPECT_EQ(ladder().currentIndex, 4);
    EXPECT_EQ(text(2), "Score 5000 Points In Single Run.");
    EXPECT_TRUE(shown(ladder().notEnoughCoins));
    frames(40);
    EXPECT_FALSE(shown(ladder().notEnoughCoins));

    stats().CoinsCount(price);
    GameManager::totalCoin = 1000;
    ladder().SkipMission3();
    EXPECT_EQ(stats().CoinsCount(), 0);
    EXPECT_EQ(coinsLabel.text, "0");
    EXPECT_EQ(GameManager::totalCoin, 1000 - price);  // in step with the balance
    EXPECT_FALSE(shown(ladder().notEnoughCoins));
    EXPECT_EQ(ladder().currentIndex, 0);  // from the last back to the first
    EXPECT_EQ(store().getInt("Obj_CurrentIndex"), 0);
    EXPECT_EQ(store().getInt("Obj_Score"), 10000);
    EXPECT_EQ(text(2), "Score 10000 Points In Single Run.");
}

TEST_F(Missions, ClosingTheLadderShrinksItAndLeavesTheMissionsPopupOpen) {
    launch("2027-03-05T10:00:00");
    openLadder();
    click(named("_ObjectiveManager.OnMissionButtonClicked"));
    EXPECT_EQ(missions.ObjectivePanel->transform().localScale(), engine::Vec3(0.0f));
    EXPECT_TRUE(menu_seam::isPopupOpen());
}

}  // namespace
}  // namespace progression_test
