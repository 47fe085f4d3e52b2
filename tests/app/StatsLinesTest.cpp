// The --stats-every lines of a run with a restart in it: the coins count the whole
// process and the wall time is the time so far.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/storage/TempDir.h"
#include "tests/support/RunGame.h"

namespace {

using engine::testing_support::TempDir;

std::vector<nlohmann::json> statsLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"frames\"", 0) == 0) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(StatsLinesTest, CoinsAndWallTimeCountTheWholeProcessAcrossARestart) {
    TempDir dir;
    // A clumsy bot: its first run ends at about 15 s and the restarted one collects from
    // about 30 s. Freed memory is reused at once, as without sanitizers, so the restarted
    // scene's HUD may land where the last one was.
    const test_support::GameRun run = test_support::runGame(
        "--headless --no-render --scene GamePlay --bot --bot-skill 0.3 --seed 1 --seconds 36 --stats-every 3 "
        "--data-dir " + dir.path().string(),
        false, "env ASAN_OPTIONS=${ASAN_OPTIONS:-}:quarantine_size_mb=0");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<nlohmann::json> lines = statsLines(run.out);
    ASSERT_EQ(lines.size(), 12u) << run.out;
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GE(lines[i]["coins"], lines[i - 1]["coins"]) << lines[i].dump();
        EXPECT_GT(lines[i]["wall_ms"], lines[i - 1]["wall_ms"]) << lines[i].dump();
    }
    EXPECT_GT(lines.front()["wall_ms"], 0.0);
    EXPECT_GE(lines.back()["crashes"], 1);
    EXPECT_GT(lines.back()["coins"], lines[5]["coins"]) << "no coins after the restart";
}

}  // namespace
