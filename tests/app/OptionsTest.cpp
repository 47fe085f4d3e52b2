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
        {{"--script", "steps.txt", "--host-log", "./steps.txt"}, "--host-log and --script name the same file"},
        {{"--host-script", "host.txt", "--host-log", "host.txt"}, "--host-log and --host-script name the same file"},
        {{"--host-script", "host.txt", "--record", "host.txt"}, "--record and --host-script name the same file"},
        {{"--safe-area", "47,0,34"}, "--safe-area needs four"},
        {{"--safe-area", "47,0,34,0,"}, "--safe-area needs four"},
        {{"--safe-area", "47,-1,34,0"}, "--safe-area needs four"},
        {{"--safe-area", ""}, "--safe-area needs four"},
        {{"--render-scale", "0.4"}, "--render-scale needs a scale from 0.5 to 1"},
        {{"--render-scale", "fast"}, "--render-scale needs"},
        {{"--fps", "5"}, "--fps needs a whole number"},
        {{"--fps", "59.5"}, "--fps needs a whole number"},
        {{"--fps", "vsync"}, "--fps needs"},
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
    const auto notch = parse({"--safe-area", "47,0,34.5,0"}, error);
    ASSERT_TRUE(notch) << error;
    EXPECT_EQ(notch->safeArea, (std::array<float, 4>{47.0f, 0.0f, 34.5f, 0.0f}));
    EXPECT_EQ(parse({"--lang", "zh"}, error)->lang, "zh");
}

TEST(OptionsTest, TakesTheRenderScaleAndTheFrameRate) {
    std::string error;
    auto o = parse({"--render-scale", "0.75", "--fps", "30"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->renderScale, 0.75f);
    EXPECT_FALSE(o->renderScaleAuto);
    EXPECT_EQ(o->fps, 30);
    o = parse({"--render-scale", "auto", "--fps", "unlimited"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->renderScale);
    EXPECT_TRUE(o->renderScaleAuto);
    EXPECT_EQ(o->fps, -1);
    EXPECT_EQ(parse({"--fps", "display"}, error)->fps, 0);
    EXPECT_FALSE(parse({}, error)->fps) << "unset: the settings' choice";
}

}  // namespace
