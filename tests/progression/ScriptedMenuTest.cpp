// The missions, the ladder and the daily reward played by a script through the real game:
// a run that ends at a bend, then home and through the popups by their objects' names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"
#include "tests/support/RunGame.h"

namespace {

using engine::testing_support::TempDir;

TEST(ScriptedMenu, CollectsAMissionSkipsAnObjectiveMetInTheRunAndTakesTheDailyReward) {
    TempDir dir;
    {
        engine::SqliteStore save(dir.path() / "prefs.db");
        save.setInt("coins", 5000);
        save.setString("Mission0", "Unlocked");
        save.setInt("Obj_Coins", 0);  // any run meets it
        save.setInt("rewardDailyChallenge", 1);
        save.setInt("getRewardDailyChallenge", 2);
    }
    const auto script = dir.path() / "menu.script";
    std::ofstream(script) << "at 1 click OnPlayButtonClicked\n"
                             "at 40 click OnHomeButtonClicked\n"  // the runner fell at the first bend
                             "at 42 click OnMissionButtonClicked\n"
                             "at 44 click MissionClick(0)\n"
                             "at 45 click OpenObjectivePanel\n"
                             "at 47 click SkipMission1\n"
                             "at 48 click _ObjectiveManager.OnMissionButtonClicked\n"
                             "at 49 click OnMissionCrossButtonClicked\n"
                             "at 50 click OnDailyChallengesButtonClicked\n"
                             "at 52 click rewardBtnClick\n"
                             "at 53 click OnCrossButtonClicked\n";
    const test_support::GameRun run =
        test_support::runGame("--headless --no-render --seconds 55 --date 2027-03-05T10:00:00 --stats --script " +
                              script.string() + " --data-dir " + dir.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json stats = test_support::statsOf(run.out);
    ASSERT_TRUE(stats.is_object()) << run.out;
    engine::SqliteStore save(dir.path() / "prefs.db");
    EXPECT_EQ(save.getString("Mission0"), "Completed");
    EXPECT_EQ(save.getInt("Obj_CurrentIndex"), 1);
    EXPECT_EQ(save.getInt("rewardDailyChallenge"), 2);
    // The run's coins, the mission's 200 and the daily reward's 2 x 500, less the skip's 200.
    EXPECT_EQ(save.getInt("coins"), 5000 + stats["coins"].get<int>() + 200 + 1000 - 200);
}

// With nothing met, the skip button stays locked and the script says so.
TEST(ScriptedMenu, ALockedSkipCannotBePressed) {
    TempDir dir;
    const auto script = dir.path() / "skip.script";
    std::ofstream(script) << "at 1 click OnMissionButtonClicked\nat 3 click OpenObjectivePanel\nat 5 click SkipMission1\n";
    const test_support::GameRun run = test_support::runGame("--headless --no-render --seconds 6 --script " +
                                                            script.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("skip.script:3"), std::string::npos) << run.out;
    EXPECT_EQ(engine::SqliteStore(dir.path() / "prefs.db").getInt("Obj_CurrentIndex", 0), 0);
}

}  // namespace
