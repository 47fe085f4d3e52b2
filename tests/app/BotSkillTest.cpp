// The bot's skill: its value on the command line, fumbles that end runs, the same run
// again from the same seed, and bot runs that keep off the player's own save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/BotFixture.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "bendrunner");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(BotSkillOption, TakesAShareFromZeroToOne) {
    for (const auto& [text, skill] : {std::pair{"0", 0.0f}, {"0.8", 0.8f}, {"1", 1.0f}}) {
        std::string error;
        const auto options = parse({"--bot", "--bot-skill", text}, error);
        ASSERT_TRUE(options) << text << ": " << error;
        EXPECT_FLOAT_EQ(options->botSkill, skill);
    }
    std::string error;
    EXPECT_FLOAT_EQ(parse({"--bot"}, error)->botSkill, 1.0f);
}

TEST(BotSkillOption, RefusesWhatIsNoShareWithAMessage) {
    for (const char* text : {"-0.1", "1.01", "nan", "inf", "-inf", "high", "0.5x", ""}) {
        std::string error;
        EXPECT_FALSE(parse({"--bot-skill", text}, error)) << text;
        EXPECT_NE(error.find("--bot-skill needs a number from 0 to 1"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(parse({"--bot-skill"}, error));
    EXPECT_NE(error.find("needs a value"), std::string::npos) << error;
}

// A bot that fumbles every other tap does not get through the fixture's hurdle, spikes,
// hole and two corners on every seed; at full skill it does (BotPlays).
TEST(BotSkill, AFumblingBotCrashes) {
    int crashes = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        bot_test::BotWorld game(seed);
        game.bot = Bot(seed, 0.0f);
        for (int i = 0; i < static_cast<int>((bot_test::kCountDown + 14) / bot_test::kFrame); ++i) {
            game.step();
            if (GameManager::gameState == GameManager::GameState::GameOver) {
                ++crashes;
                break;
            }
        }
    }
    EXPECT_GE(crashes, 2);
}

class BotRun : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bendrunner-botrun-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::create_directories(root / "tmp");
    }
    void TearDown() override { fs::remove_all(root); }

    // The game with its home, data home and temporary directory inside root.
    nlohmann::json play(const std::string& arguments) {
        const std::string environment = "HOME=" + (root / "home").string() + " XDG_DATA_HOME=" +
                                        (root / "data").string() + " TMPDIR=" + (root / "tmp").string();
        return test_support::statsOf(test_support::runGame(arguments, false, environment).out);
    }

    fs::path root;
};

// At skill 0.5 a two-minute run ends in crashes, and the same seed plays it again.
TEST_F(BotRun, AtLowerSkillCrashesAndRepeatsFromItsSeed) {
    const std::string args = "--headless --no-render --bot --bot-skill 0.5 --scene GamePlay --seed 2 --seconds 120 --stats";
    const nlohmann::json first = play(args);
    ASSERT_TRUE(first.is_object());
    EXPECT_GE(first["crashes"].get<int>(), 2);
    EXPECT_EQ(play(args)["state_hash"], first["state_hash"]);
}

// The bot plays on a directory of its own, gone at exit; the player's save is not made.
TEST_F(BotRun, PlaysOnATemporarySave) {
    ASSERT_TRUE(play("--headless --no-render --bot --scene GamePlay --seconds 12 --stats").is_object());
    EXPECT_FALSE(fs::exists(root / "data" / "bendrunner"));
    EXPECT_TRUE(fs::is_empty(root / "tmp"));
    // Given a data directory, it plays there.
    play("--headless --no-render --bot --scene GamePlay --seconds 1 --data-dir " + (root / "mine").string());
    EXPECT_TRUE(fs::exists(root / "mine" / "prefs.db"));
}

}  // namespace
