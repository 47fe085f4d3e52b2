// The command line refuses what cannot mean anything, with a message naming the option.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "bendrunner");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, RefusesValuesAndCombinationsThatMeanNothing) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--seconds", "-1"}, "--seconds needs a number"},
        {{"--stats-every", "nan"}, "--stats-every needs a number"},
        {{"--stats-every", "-inf"}, "--stats-every needs a number"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--headless", "--no-render", "--screenshot", "a.png"}, "--screenshot needs rendering"},
        {{"--record", "run.input", "--replay", "run.input"}, "name the same file"},
        {{"--record", "./x/../run.input", "--replay", "run.input"}, "name the same file"},
        {{"--lang", "fr"}, "--lang needs en or zh"},
        {{"--lang", "zh_CN"}, "--lang needs en or zh"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(OptionsTest, TakesFiniteSecondsAndTellsWhetherASceneWasGiven) {
    std::string error;
    const auto options = parse({"--seconds", "2.5", "--stats-every", "1e3", "--record", "a", "--replay", "b"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->statsEvery, 1000.0);
    EXPECT_FALSE(options->sceneGiven);
    EXPECT_TRUE(parse({"--scene", "MainMenu"}, error)->sceneGiven);
    EXPECT_EQ(parse({"--lang", "zh"}, error)->lang, "zh");
}

}  // namespace
