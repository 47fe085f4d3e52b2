// A bot plays a short run of the real game while its input is recorded; replaying the
// recording without the bot must end in the same state, crashes and revives included.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Runs the game with the given arguments and returns what it printed (stdout, and stderr
// too when asked).
std::string run(const std::string& arguments, bool withErrors = false) {
    const std::string command =
        std::string(BENDRUNNER_EXE) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
    return out;
}

nlohmann::json lastJsonLine(const std::string& out) {
    const auto start = out.rfind('{');
    return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(start));
}

// A save with enough coins for revives, so the recorded run pays for one.
void seedSave(const fs::path& dir) {
    fs::create_directories(dir);
    engine::SqliteStore store(dir / "prefs.db");
    store.setInt("coins", 1000);
}

class ReplayRunTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bendrunner-replay-" + std::to_string(::getpid()));
        fs::remove_all(root);
        seedSave(root / "record");
        seedSave(root / "replay");
    }
    void TearDown() override { fs::remove_all(root); }

    // Records a run (played by the bot when asked), replays it without the bot, and
    // returns both runs' statistics.
    std::pair<nlohmann::json, nlohmann::json> recordAndReplay(const std::string& player) {
        const std::string common = "--headless --no-render --scene GamePlay --seed 3 --seconds 40 --stats ";
        const fs::path input = root / "run.input";
        const nlohmann::json recorded = lastJsonLine(
            run(common + player + " --data-dir " + (root / "record").string() + " --record " + input.string()));
        const nlohmann::json replayed =
            lastJsonLine(run(common + "--data-dir " + (root / "replay").string() + " --replay " + input.string()));
        EXPECT_TRUE(recorded.is_object());
        EXPECT_TRUE(replayed.is_object());
        for (const char* field : {"state_hash", "score", "coins", "distance", "crashes", "revives", "frames"})
            EXPECT_EQ(recorded[field], replayed[field]) << field;
        return {recorded, replayed};
    }

    fs::path root;
};

TEST_F(ReplayRunTest, ABotRunReplaysToTheSameState) {
    const auto [recorded, replayed] = recordAndReplay("--bot");
    // Jumps, rolls, turns and coins: the run must have gone somewhere to mean something.
    EXPECT_GT(recorded["coins"].get<int>(), 0);
    EXPECT_GT(recorded["distance"].get<double>(), 500.0);
}

TEST_F(ReplayRunTest, ARunLeftAloneCrashesAndReplaysToTheSameState) {
    // Nobody steers: the runner misses the first bend, the offer runs out, game over.
    const auto [recorded, replayed] = recordAndReplay("");
    EXPECT_GE(recorded["crashes"].get<int>(), 1);
}

// A run recorded without --seed or --date writes down the seed it drew and the date it
// started at, and its replay takes both: the same run, on any day.
TEST_F(ReplayRunTest, ARecordingCarriesItsSeedAndDate) {
    const fs::path input = root / "run.input";
    const std::string common = "--headless --no-render --scene GamePlay --seconds 3 --stats ";
    const nlohmann::json recorded = lastJsonLine(
        run(common + "--bot --data-dir " + (root / "record").string() + " --record " + input.string()));
    const nlohmann::json replayed =
        lastJsonLine(run(common + "--data-dir " + (root / "replay").string() + " --replay " + input.string()));
    EXPECT_EQ(recorded["state_hash"], replayed["state_hash"]);

    // A run recorded on another day replays on that day: the daily word's day is saved.
    run(common + "--date 2020-02-02T10:00:00 --data-dir " + (root / "record").string() + " --record " +
        input.string());
    run(common + "--data-dir " + (root / "dated").string() + " --replay " + input.string());
    EXPECT_EQ(engine::SqliteStore(root / "dated" / "prefs.db").getInt("LastDay"), 33);
}

// The state a seeded bot run ends in, pinned: record and replay share every change, so
// only a fixed number shows one that alters every run. A change meant to alter runs
// (new content, other tuning, another bot) writes the new hash here in its own commit.
TEST_F(ReplayRunTest, ASeededRunEndsInItsPinnedState) {
    const nlohmann::json stats =
        lastJsonLine(run("--headless --no-render --scene GamePlay --bot --seed 7 --seconds 20 "
                         "--date 2026-01-05T10:00:00 --stats --data-dir " + (root / "pinned").string()));
    ASSERT_TRUE(stats.is_object());
    const std::string hash = stats.value("state_hash", "");
    EXPECT_EQ(hash, "b3af8bf5d37073dd") << "the run now ends in state_hash \"" << hash << "\"";  // letters lie on the road; the session keeps the ad facade and the privacy panel; popup cards sit in a frame that fits the window; the HUD shows the armed turn, NEW BEST and "no thanks"; gates and fences drawn to read at a glance; the daily word panel sits in a spot that follows the window; popups dim the whole screen from a backdrop of their own, under the notch too
}

// Frames recorded at 30 a second replay at 30 a second, whatever the machine runs at.
TEST_F(ReplayRunTest, AReplayGoesAtTheRecordedFrameTimes) {
    const fs::path input = root / "slow.input";
    {
        std::FILE* f = std::fopen(input.c_str(), "w");
        std::fputs("bendrunner-input 1\n", f);
        for (int i = 0; i < 90; ++i) std::fputs("f dt=0.033333335\n", f);
        std::fclose(f);
    }
    const nlohmann::json stats = lastJsonLine(run("--headless --no-render --scene GamePlay --seconds 1 --stats " +
                                                  std::string("--data-dir ") + (root / "replay").string() +
                                                  " --replay " + input.string()));
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats["frames"], 30);
}

TEST_F(ReplayRunTest, ADamagedRecordingIsRefusedWithItsFileAndLine) {
    const fs::path input = root / "bad.input";
    { std::FILE* f = std::fopen(input.c_str(), "w"); std::fputs("bendrunner-input 1\nf dt=oops\n", f); std::fclose(f); }
    const std::string out = run("--headless --no-render --seconds 1 --data-dir " + (root / "replay").string() +
                                    " --replay " + input.string(), true);
    EXPECT_NE(out.find(input.string() + ":2"), std::string::npos) << out;
}

}  // namespace
