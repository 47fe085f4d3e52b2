// What the program prints on its own console: nothing on stderr in a plain run, the debug
// log with --verbose, and a clear refusal when a window is asked for without a display.
#include <gtest/gtest.h>

#include <string>

#include "tests/storage/TempDir.h"
#include "tests/support/RunGame.h"

namespace {

using engine::testing_support::TempDir;
using test_support::runGameForErrors;

// From the menu into runs, jumps, rolls, turns and coins: half a minute of a bot's play.
std::string botRun(const TempDir& dir, const std::string& extra) {
    return "--headless --no-render --bot --seed 4 --seconds 30 --data-dir " + dir.path().string() + extra;
}

TEST(ConsoleTest, ABotRunPrintsNothingOnStderrUnlessVerbose) {
    TempDir dir;
    const test_support::GameRun quiet = runGameForErrors(botRun(dir, ""));
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out, "");

    const test_support::GameRun verbose = runGameForErrors(botRun(dir, " --verbose --seconds 12"));
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.out.find("GameManager - Start Called"), std::string::npos) << verbose.out;
}

// No X and no Wayland display: a window is refused with a message and exit code 1, and
// --headless still runs.
TEST(ConsoleTest, WithoutADisplayAWindowedStartFailsClearly) {
    TempDir dir;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -k 5 60";
    const std::string save = " --seconds 1 --data-dir " + dir.path().string();
    const test_support::GameRun windowed = runGameForErrors(save, noDisplay);
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_NE(windowed.out.find("bendrunner: no display to open a window on"), std::string::npos) << windowed.out;
    EXPECT_NE(windowed.out.find("--headless"), std::string::npos) << windowed.out;

    EXPECT_EQ(runGameForErrors("--headless" + save, noDisplay).exitCode, 0);
}

}  // namespace
