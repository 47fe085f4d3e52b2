// How a run of the program ends, seen from outside: on a signal, at the end of a replay,
// with a screenshot that cannot be written; and what its statistics report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/DataDirLock.h"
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

// The signal comes once the game prints its first periodic line, so it meets the running
// loop; the line at exit shows the run finished cleanly.
TEST(RunEndTest, ASignalEndsEveryHeadlessModeCleanly) {
    TempDir dir;
    const fs::path out = dir.path() / "out";
    for (const std::string mode : {"--no-render", ""}) {
        fs::remove(out);
        const std::string script = std::string(BENDRUNNER_EXE) + " --headless " + mode +
                                   " --bot --scene GamePlay --stats --stats-every 0.5 --data-dir " +
                                   dir.path().string() + " >" + out.string() + " 2>/dev/null & p=$!; while [ ! -s " +
                                   out.string() + " ]; do sleep 0.1; done; kill -INT $p; wait $p; echo exit=$?";
        const std::string said = test_support::runCommand("timeout -k 5 60 sh -c '" + script + "'").out;
        EXPECT_EQ(said, "exit=130\n") << mode;
        std::ifstream in(out);
        std::string line, last;
        int lines = 0;
        while (std::getline(in, line)) last = line, ++lines;
        EXPECT_GE(lines, 2) << mode;
        EXPECT_TRUE(statsOf(last).is_object()) << mode << ": " << last;
    }
}

// A damaged length of the owned runners' flags once spun for minutes before the first
// frame, deaf to SIGTERM: it is read as no state, said once, and the signal ends the game.
TEST(RunEndTest, AnAbsurdFlagArrayLengthNeitherHangsTheStartNorDeafensItToASignal) {
    TempDir dir;
    engine::SqliteStore(dir.path() / "prefs.db").setInt("StowboxArray:Bool:L:Owned", 2147483647);
    const fs::path out = dir.path() / "out";
    const fs::path err = dir.path() / "err";
    const std::string script = std::string(BENDRUNNER_EXE) + " --headless --no-render --stats --data-dir " +
                               dir.path().string() + " >" + out.string() + " 2>" + err.string() +
                               " & p=$!; sleep 1; kill -TERM $p; wait $p; echo exit=$?";
    EXPECT_EQ(test_support::runCommand("timeout -k 5 30 sh -c '" + script + "'").out, "exit=143\n");
    std::ifstream outIn(out), errIn(err);
    std::string last, line;
    while (std::getline(outIn, line)) last = line;
    EXPECT_TRUE(statsOf(last).is_object()) << last;
    const std::string said((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said, "bendrunner: save: the flag array \"Owned\" claims 2147483647 items (at most 1024); it is read as "
                    "none\n");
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

TEST(RunEndTest, ASecondGameOnOneDataDirectorySaysSoAndStops) {
    TempDir dir;
    std::unique_ptr<engine::DataDirLock> first;
    std::string message;
    ASSERT_EQ(engine::DataDirLock::acquire(dir.path(), first, message), engine::DataDirLock::Outcome::Held);
    const test_support::GameRun run = runGame("--headless --no-render --seconds 0.1 --data-dir " + dir.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("another copy of the game is running on the data directory"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.db"));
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
