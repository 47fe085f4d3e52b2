#pragma once
// The command line of the game.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct Options {
    bool headless = false;
    bool noRender = false;
    bool bot = false;
    float botSkill = 1.0f;  // 0 to 1: below 1 the bot makes seeded mistakes
    bool stats = false;
    bool verbose = false;  // the debug log on
    bool help = false;
    std::string scene = "MainMenu";
    bool sceneGiven = false;  // false: a replay starts in its recorded scene
    std::optional<double> seconds;
    std::optional<double> statsEvery;  // also print the stats line every so many seconds
    std::optional<std::uint64_t> seed;
    std::string date;     // YYYY-MM-DDTHH:MM:SS, empty: the real clock
    std::string dataDir;  // empty: the default data directory
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // false: a window shrinks the default size to fit the desktop
    std::string screenshot;
    std::string audioOut;  // the mixed sound written to a WAV file
    std::string record;
    std::string replay;
    std::string script;   // timed UI steps, see app/UiScript.h
    bool dumpUi = false;  // print the visible UI objects as JSON at exit
    // Bands a notch covers: top, right, bottom, left in window pixels (the page's own in a browser).
    std::optional<std::array<float, 4>> safeArea;
    std::string lang;     // "en" or "zh" for this run, over the saved choice; empty: as saved
    // The host app around the game.
    std::string hostScript;                  // messages from a script in place of the desktop host
    std::string hostLog;                     // every host call and message written down
    std::optional<std::string> hostPlatform; // the host's "platformName": VIVO, MI or OPPO
    std::optional<bool> hostEnableAd;        // the host's "EnableAD"
    bool adsLive = false;                    // the host plays its adverts
    // The picture: the 3D view's scale (0.5 to 1; unset: the setting's, fixed 1 headless)
    // and the frame rate (unset: the setting's; headless runs are never paced).
    std::optional<float> renderScale;
    bool renderScaleAuto = false;
    std::optional<int> fps;  // frames a second, or PictureSettings' kDisplayRate / kUnlimited
};

// What an option takes after its name. A flag takes nothing; every other shape takes the
// next argument, whatever it starts with.
enum class OptionShape {
    Flag,
    Path,          // any text: a file or directory name
    Number,        // a finite decimal number in the option's range
    Whole,         // a whole number
    Word,          // one of the option's words
    NumberOrWord,  // a number in the option's range or one of its words
    Size,          // WIDTHxHEIGHT
    Insets,        // four numbers, "T,R,B,L"
    Date,          // YYYY-MM-DDTHH:MM:SS
};

// One option of the command line: parsing, checking and --help all read these rows, so a new
// option is one more row.
struct OptionRow {
    const char* name;  // "--seed"
    OptionShape shape;
    const char* argument;  // the value as --help names it ("N"); empty for a flag
    const char* help;      // one paragraph; --help wraps it
    // Checks the value and puts it in the options. Returns "" when it landed, otherwise what the
    // option needs, which follows its name in the message ("needs a whole number, not \"x\"").
    std::string (*land)(const std::string& value, Options& o);
    const char* alias = nullptr;  // a second spelling ("-h")
};

std::span<const OptionRow> optionRows();

// Parses argv; on a bad option returns nullopt and puts a message naming it in error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usageText();
