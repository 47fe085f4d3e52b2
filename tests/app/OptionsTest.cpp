// The command line refuses what cannot mean anything, with a message naming the option.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

namespace {

// Puts a program name in front, because parseOptions takes a main-style argument list. args is
// taken by value, so its strings can be changed and data() gives the char* that argv wants. The
// pointers are collected only after the insert, which may move the strings. They end with this
// call, so nothing in the result may point into argv.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "bendrunner");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// Each row is a command line that must give no options at all. Number parsers such as strtod
// accept "nan" and "inf", so those rows hold only if non-finite values are refused as well as
// malformed ones. "./x/../run.input" must count as the same file as "run.input" although no
// directory x is made here.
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
        // The message column is only a part of the error, so a row can check just the words that
        // matter to it.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(OptionsTest, TakesFiniteSecondsAndTellsWhetherASceneWasGiven) {
    std::string error;
    // --record and --replay may be given together as long as they name different files, here a and
    // b. 1e3 shows that exponent notation is read as a number.
    const auto options = parse({"--seconds", "2.5", "--stats-every", "1e3", "--record", "a", "--replay", "b"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->statsEvery, 1000.0);
    EXPECT_FALSE(options->sceneGiven);
    EXPECT_TRUE(parse({"--scene", "MainMenu"}, error)->sceneGiven);
    const auto notch = parse({"--safe-area", "47,0,34.5,0"}, error);
    ASSERT_TRUE(notch) << error;
    // 47 and 34.5 have exact float values, so comparing with == is sound here. A value such as 0.1
    // would depend on how the text was rounded.
    EXPECT_EQ(notch->safeArea, (std::array<float, 4>{47.0f, 0.0f, 34.5f, 0.0f}));
    EXPECT_EQ(parse({"--lang", "zh"}, error)->lang, "zh");
}

// One option sets two fields: a number fills renderScale and leaves renderScaleAuto false, while
// "auto" leaves renderScale empty and sets the flag. fps holds the words as numbers that no
// accepted rate can take: "unlimited" is -1 and "display" is 0, whereas 30 stays 30.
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

// Every row is on the --help page, its whole text wrapped to 80 columns.
TEST(OptionsTest, HelpShowsEveryRowWithinThePage) {
    // Makes wrapped and unwrapped text comparable. Spaces at the start vanish and a run at the end
    // leaves one space, so "  a\n   b" becomes "a b".
    auto spaced = [](const std::string& text) {  // runs of spaces and line breaks as one space
        std::string out;
        for (char c : text)
            if (c != ' ' && c != '\n') out += c;
            else if (!out.empty() && out.back() != ' ') out += ' ';
        return out;
    };
    const std::string usage = usageText();
    for (const OptionRow& row : optionRows()) {
        // The head is what the page shows on the left: the name alone for a flag, otherwise the
        // name and its argument, one space apart.
        std::string head = row.name;
        if (row.shape != OptionShape::Flag) head += std::string(" ") + row.argument;
        // The space in front makes the head start a word, so it can't match inside a longer one.
        // Searching for head and help as one string also proves that they stand together, in this
        // order and uncut.
        EXPECT_NE(spaced(usage).find(" " + head + " " + spaced(row.help)), std::string::npos) << row.name;
    }
    std::stringstream lines(usage);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// A value of the wrong form, for each shape of value, is refused with the option named; so is
// a missing value, and a value given to a flag.
TEST(OptionsTest, AMalformedValueOfEachShapeIsRefusedNamingTheOption) {
    // One wrong value for each shape that can be wrong: "540" lacks the second side of a size like
    // 90x160, "1,2,3" has three of four insets, and "2026-01-05" has a day but no time. Path has
    // no entry and is skipped in the loop.
    const std::map<OptionShape, std::string> malformed = {
        {OptionShape::Flag, "yes"},     {OptionShape::Number, "1x"},        {OptionShape::Whole, "-1"},
        {OptionShape::Word, "none"},    {OptionShape::NumberOrWord, "fast"}, {OptionShape::Size, "540"},
        {OptionShape::Insets, "1,2,3"}, {OptionShape::Date, "2026-01-05"},
    };
    // Goes through the program's own table, so a new option is tested as soon as it has a row.
    for (const OptionRow& row : optionRows()) {
        std::string error;
        // The option is the last argument here, so nothing follows that could be its value. A flag
        // alone is valid and is left out.
        if (row.shape != OptionShape::Flag) {
            EXPECT_FALSE(parse({row.name}, error));
            EXPECT_EQ(error, "option " + std::string(row.name) + " needs a value");
        }
        if (row.shape == OptionShape::Path) continue;  // any text is a name
        // Must come before at(), which would throw for a shape without an entry and not say which
        // row needs one.
        ASSERT_TRUE(malformed.count(row.shape)) << row.name << ": add a malformed value of its shape here";
        const std::string bad = malformed.at(row.shape);
        EXPECT_FALSE(parse({row.name, bad}, error)) << row.name << " " << bad;
        EXPECT_NE(error.find(row.name), std::string::npos) << error;
        EXPECT_NE(error.find("\"" + bad + "\""), std::string::npos) << error;
    }
}

TEST(OptionsTest, NamesWhatIsNotAnOption) {
    // Unlike the table of refused values, these messages are compared whole. A stray word gets a
    // different hint depending on what precedes it: "1" right after the flag --bot is told that
    // the flag takes no value, while "4" comes after --seed has already taken its 3.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bot", "1"}, "\"1\" is not an option: --bot takes no value (see --help)"},
        {{"--seed", "3", "4"}, "\"4\" is not an option (see --help)"},
        {{"--host-colour"}, "unknown option \"--host-colour\" (see --help)"},
        {{"-x", "1"}, "unknown option \"-x\" (see --help)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    EXPECT_TRUE(parse({"-h"}, error)->help);
}

}  // namespace
