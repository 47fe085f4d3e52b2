// The real game, launched again and again on one data directory: the day's word follows
// the device clock, and a bot collects letters from the road into prefs.db.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Runs the game through the shell and blocks until it exits, so the caller can read the save
// straight after. The game's output is thrown away, which is why a failure prints the command. The
// assertion returns from this helper only; the calling test carries on.
void run(const std::string& arguments) {
    const std::string command = std::string(BENDRUNNER_EXE) + " --headless --no-render " + arguments + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class DailyWordRun : public testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the removal clears what
    // an earlier process with the same id may have left.
    DailyWordRun() : dir(fs::temp_directory_path() / ("bendrunner-daily-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
    }
    ~DailyWordRun() override { fs::remove_all(dir); }

    void launch(const std::string& date, const std::string& more = "--seconds 0.2") {
        run("--date " + date + " --data-dir " + dir.string() + " " + more);
    }
    // Opens the file anew for each read, between launches. The fallback -99 makes a missing key
    // fail a comparison with 0.
    int stored(const std::string& key) { return engine::SqliteStore(dir / "prefs.db").getInt(key, -99); }
    int collected() {
        engine::SqliteStore save(dir / "prefs.db");
        int n = 0;
        for (int i = 0; i < save.getInt("StowboxArray:Bool:L:IsAlphabetPick"); ++i)
            n += save.getInt("StowboxPlus:bool:StowboxArray:Bool:IsAlphabetPick" + std::to_string(i)) == 1;
        return n;
    }

    fs::path dir;
};

// 5 March 2027 is day 64 of its year, 6 March day 65, and 5 March 2028 (a leap year) day 65.
TEST_F(DailyWordRun, EachNewDayOfTheYearBringsTheNextWord) {
    launch("2027-03-05T10:00:00");
    EXPECT_EQ(stored("LastDay"), 64);
    EXPECT_EQ(stored("GetCurrentDayChellengedPrefs"), 0);
    EXPECT_EQ(stored("StowboxArray:Bool:L:IsAlphabetPick"), 6);  // RUNNER
    EXPECT_EQ(stored("StowboxPlus:bool:isChallengeCompletePrefs"), 0);
    EXPECT_EQ(stored("rewardDailyChallenge"), 0);
    EXPECT_EQ(stored("getRewardDailyChallenge"), 0);

    launch("2027-03-05T10:00:00", "--scene GamePlay --bot --seconds 20 --seed 3");
    // Without at least one letter, the later check that the count survives a relaunch would
    // compare 0 with 0 and prove nothing.
    EXPECT_GE(collected(), 1);
    const int letters = collected();
    launch("2027-03-05T23:00:00");
    EXPECT_EQ(stored("GetCurrentDayChellengedPrefs"), 0);
    EXPECT_EQ(collected(), letters);

    launch("2027-03-06T08:00:00");
    EXPECT_EQ(stored("LastDay"), 65);
    EXPECT_EQ(stored("GetCurrentDayChellengedPrefs"), 1);
    EXPECT_EQ(stored("StowboxArray:Bool:L:IsAlphabetPick"), 4);  // JUMP
    EXPECT_EQ(collected(), 0);

    // 31 + 29 + 5 = 65 matches the day number already stored, so the word index stays at 1
    // although a year has passed.
    launch("2028-03-05T08:00:00");
    EXPECT_EQ(stored("LastDay"), 65);
    EXPECT_EQ(stored("GetCurrentDayChellengedPrefs"), 1);
}

}  // namespace
