// How a run of the program ends, seen from outside: on a signal, at the end of a replay,
// with a screenshot that cannot be written; and what its statistics report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using engine::testing_support::TempDir;
using test_support::runGame;
using test_support::statsOf;

// Bounds every run, so a run that fails to end fails the test instead of hanging it.
const std::string kBounded = "timeout -k 5 120";

TEST(RunEndTest, ASignalEndsEveryHeadlessModeCleanly) {
    TempDir dir;
    for (const std::string mode : {"--no-render", ""}) {
        const test_support::GameRun run =
            runGame("--headless " + mode + " --bot --scene GamePlay --stats --data-dir " + dir.path().string(), false,
                    "timeout -k 20 --preserve-status -s INT 3");
        EXPECT_EQ(run.exitCode, 130) << mode;
        // The statistics come from the end of a clean finish, not from a killed process.
        EXPECT_TRUE(statsOf(run.out).is_object()) << mode << ": " << run.out;
    }
}

TEST(RunEndTest, AReplayEndsWithItsFramesInItsRecordedScene) {
    TempDir dir;
    const fs::path input = dir.path() / "run.input";
    const std::string save = " --headless --no-render --stats --data-dir " + (dir.path() / "save").string();
    const nlohmann::json recorded = statsOf(
        runGame("--scene GamePlay --bot --seed 5 --seconds 3 --record " + input.string() + save, false).out);
    engine::SqliteStore(dir.path() / "save" / "prefs.db").deleteAll();
    // Neither --seconds nor --scene: the recording says how long and where.
    const nlohmann::json replayed = statsOf(runGame("--replay " + input.string() + save, false, kBounded).out);
    ASSERT_TRUE(recorded.is_object());
    ASSERT_TRUE(replayed.is_object());
    EXPECT_EQ(replayed["frames"], recorded["frames"]);
    EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]);
}

TEST(RunEndTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    const test_support::GameRun run = runGame("--headless --seconds 0.05 --data-dir " + dir.path().string() +
                                              " --screenshot " + (dir.path() / "no" / "such" / "shot.png").string());
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("shot.png"), std::string::npos) << run.out;
}

TEST(RunEndTest, StatsReportTheBalanceAndBestScoreTheGameHolds) {
    TempDir dir;
    {
        engine::SqliteStore store(dir.path() / "prefs.db");
        store.setInt("coins", 1234);
        store.setInt("BestScore", 77);
    }
    const nlohmann::json stats =
        statsOf(runGame("--headless --no-render --seconds 0.1 --stats --data-dir " + dir.path().string(), false).out);
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats["balance"], 1234);
    EXPECT_EQ(stats["best_score"], 77);
}

}  // namespace
