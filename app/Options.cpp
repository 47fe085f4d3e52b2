/*
 * Turns the command line into a checked Options value, or into one error sentence, and builds the
 * help page from the same table. A row of kRows ties an option's name and help to a function that
 * checks its text and stores it in Options. parseOptions walks the arguments, finds the row,
 * fetches a value unless the row is a flag, and runs that function, where an empty string means
 * success. When the last argument has landed, checkCombinations looks for options that clash. The
 * first failure ends the parse, and the half-filled Options is dropped.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <type_traits>
#include <vector>

#include "engine/core/Chars.h"
#include "engine/render/PictureSettings.h"

namespace {

// A finite number: "nan" and "inf" parse, but no option means them.
bool parseNumber(const std::string& text, double& out) {
    // The number must use up the whole text, so "5s" fails: parsing stops at the "s", short of the
    // end.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::fromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Compares where two names lead, not how they are spelled: "run.txt" and "./run.txt" are the same
// file. Callers rule out empty names first, since those mean the option was not given.
bool samePath(const std::string& a, const std::string& b) {
    std::error_code ignored;
    auto resolved = [&](const std::string& p) {
        // weakly_canonical accepts a path whose last parts do not exist yet, which an output file
        // often doesn't. The error-code overloads keep a file system error from being thrown out
        // of the option parser.
        return std::filesystem::weakly_canonical(std::filesystem::absolute(p, ignored), ignored).lexically_normal();
    };
    return resolved(a) == resolved(b);
}

// "--host-log and --script": an output option naming the file of an input option.
std::string inputWrittenOver(const Options& o) {
    const std::pair<const char*, const std::string*> inputs[] = {
        {"--script", &o.script}, {"--host-script", &o.hostScript}, {"--replay", &o.replay}};
    const std::pair<const char*, const std::string*> outputs[] = {{"--host-log", &o.hostLog}, {"--record", &o.record}};
    for (const auto& [output, written] : outputs) {
        // An empty name is an option left out, so there is nothing to compare.
        if (written->empty()) continue;
        for (const auto& [input, read] : inputs)
            if (!read->empty() && samePath(*written, *read)) return std::string(output) + " and " + input;
    }
    return "";
}

// Options that parse one by one but make no sense together.
bool checkCombinations(const Options& o, std::string& error) {
    // The tests form one chain, so the first clash found is the one reported. --record with
    // --replay comes before the general test, which covers that pair too, to give its own message.
    if (!o.screenshot.empty() && o.noRender) error = "--screenshot needs rendering: it cannot go with --no-render";
    else if (!o.record.empty() && !o.replay.empty() && samePath(o.record, o.replay))
        error = "--record and --replay name the same file: recording would overwrite the replay";
    else if (const std::string both = inputWrittenOver(o); !both.empty())
        error = both + " name the same file: writing it would overwrite the input";
    else if (!o.script.empty() && !o.replay.empty())
        error = "--script and --replay cannot be used together: a replay already has all its input";
    // The result is read from the error text, so the caller must pass an empty string in.
    return error.empty();
}

// On failure w may already hold the first number: "700x" sets it to 700 and then returns false.
// That does no harm here because parseOptions gives up the whole Options on a refusal.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, e, h);
    // Both numbers must end exactly where their part ends. "540x960x2" is split at its first "x",
    // so the second number stops at the next "x" and is refused. The range test also catches
    // negative numbers, which from_chars reads for an int.
    return r1.ec == std::errc() && r1.ptr == b + x && r2.ec == std::errc() && r2.ptr == e && w >= 16 &&
           h >= 16 && w <= 8192 && h <= 8192;
}

// "T,R,B,L": four numbers of pixels from 0 to 4096.
bool parseInsets(const std::string& text, std::array<float, 4>& out) {
    std::stringstream parts(text);
    std::string part;
    size_t n = 0;
    while (std::getline(parts, part, ',')) {
        double v = 0;
        // The count is tested before the store, so a fifth number is refused instead of being
        // written past the array.
        if (n == out.size() || !parseNumber(part, v) || v < 0 || v > 4096) return false;
        out[n++] = static_cast<float>(v);
    }
    // getline gives no empty last part for "1,2,3,4,", so the trailing comma needs its own test.
    // With an empty text n is 0 and the first test fails, so back() is not called on an empty
    // string.
    return n == out.size() && text.back() != ',';
}

bool validDate(const std::string& d) {
    // YYYY-MM-DDTHH:MM:SS with digits where digits belong.
    static const char* shape = "dddd-dd-ddTdd:dd:dd";
    // Equal lengths let the loop index both strings with one counter.
    if (d.size() != std::strlen(shape)) return false;
    for (size_t i = 0; i < d.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(d[i])) : d[i] != shape[i]) return false;
    }
    return true;
}

// Each shape's check, for the rows below: "" when the value landed, else what it needs.

std::string refused(const char* needs, const std::string& v) { return std::string(needs) + ", not \"" + v + "\""; }

// The field is a template argument, so an instance such as flag<&Options::stats> is a plain
// function of value and Options that a table row can hold. The value is ignored: parseOptions
// passes an empty one for flags.
template <bool Options::*Field>
std::string flag(const std::string&, Options& o) {
    o.*Field = true;
    return "";
}

// Takes the value as it stands, empty or not. A row that needs more, like --data-dir or --date,
// tests it before calling this.
template <std::string Options::*Field>
std::string text(const std::string& v, Options& o) {
    o.*Field = v;
    return "";
}

// Lands as the field's own type: float or double.
template <class Field>
std::string number(const std::string& v, Field& field, bool (*fits)(double), const char* needs) {
    double n = 0;
    // fits sees a finite double, before any narrowing to float, so range limits are compared
    // exactly as typed.
    if (!parseNumber(v, n) || !fits(n)) return refused(needs, v);
    if constexpr (std::is_same_v<Field, float>) field = static_cast<float>(n);
    else field = n;
    return "";
}

// field: a std::string or a std::optional<std::string>.
template <class Field>
std::string word(const std::string& v, Field& field, std::initializer_list<const char*> words, const char* needs) {
    // The match is exact, case included: "gameplay" is refused where "GamePlay" is listed. The
    // field keeps its old value on a refusal.
    for (const char* w : words) {
        if (v == w) {
            field = v;
            return "";
        }
    }
    return refused(needs, v);
}

std::string seed(const std::string& v, Options& o) {
    std::uint64_t n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Reading into an unsigned 64-bit number refuses "-1" and values above 18446744073709551615,
    // and "1.5" fails because ".5" is left over.
    if (ec != std::errc() || p != v.data() + v.size()) return refused("needs a whole number", v);
    o.seed = n;
    return "";
}

std::string windowSize(const std::string& v, Options& o) {
    if (!parseSize(v, o.width, o.height)) return refused("needs WIDTHxHEIGHT between 16 and 8192", v);
    // Tells a size that was asked for from the default, even when both are 540x960.
    o.sizeGiven = true;
    return "";
}

std::string safeArea(const std::string& v, Options& o) {
    std::array<float, 4> insets{};
    if (!parseInsets(v, insets)) return refused("needs four pixel counts from 0 to 4096, TOP,RIGHT,BOTTOM,LEFT", v);
    o.safeArea = insets;
    return "";
}

std::string renderScale(const std::string& v, Options& o) {
    double n = 0;
    // The scale and the automatic flag are set as a pair, so they can't contradict each other:
    // after "--render-scale 0.8 --render-scale auto" the scale is empty and the flag is set.
    if (v == "auto") {
        o.renderScaleAuto = true;
        o.renderScale.reset();
    } else if (parseNumber(v, n) && n >= 0.5 && n <= 1.0) {
        o.renderScale = static_cast<float>(n);
        o.renderScaleAuto = false;
    } else {
        return refused("needs a scale from 0.5 to 1 or \"auto\"", v);
    }
    return "";
}

std::string fps(const std::string& v, Options& o) {
    double n = 0;
    // The two words become PictureSettings constants in the same field that holds a plain rate. A
    // number is range-checked before the cast to int, and the floor test refuses fractions such as
    // 59.94.
    if (v == "display") o.fps = engine::PictureSettings::kDisplayRate;
    else if (v == "unlimited") o.fps = engine::PictureSettings::kUnlimited;
    else if (parseNumber(v, n) && n >= 10 && n <= 1000 && n == std::floor(n)) o.fps = static_cast<int>(n);
    else return refused("needs a whole number of frames a second from 10 to 1000, \"display\" or \"unlimited\"", v);
    return "";
}

using Shape = OptionShape;
using V = const std::string&;

// In the order --help lists them.
constexpr OptionRow kRows[] = {
    {"--headless", Shape::Flag, "", "no window: render offscreen (or not at all with --no-render)",
     flag<&Options::headless>},
    {"--no-render", Shape::Flag, "", "skip rendering (with --headless)", flag<&Options::noRender>},
    {"--scene", Shape::Word, "NAME", "start in MainMenu (default) or GamePlay",
     [](V v, Options& o) {
         o.sceneGiven = true;
         return word(v, o.scene, {"MainMenu", "GamePlay"}, "must be MainMenu or GamePlay");
     }},
    {"--bot", Shape::Flag, "",
     "a built-in player plays the game (on a temporary data directory unless --data-dir is given)",
     flag<&Options::bot>},
    {"--bot-skill", Shape::Number, "P",
     "the bot's skill, 0 to 1 (default 1): below 1 it makes seeded mistakes, so runs end in crashes and game overs",
     [](V v, Options& o) {
         return number(v, o.botSkill, [](double p) { return p >= 0 && p <= 1; }, "needs a number from 0 to 1");
     }},
    {"--seconds", Shape::Number, "S", "quit after S seconds of game time",
     [](V v, Options& o) {
         return number(v, o.seconds, [](double s) { return s >= 0; }, "needs a number of seconds >= 0");
     }},
    {"--seed", Shape::Whole, "N", "seed every random draw", seed},
    {"--date", Shape::Date, "YYYY-MM-DDTHH:MM:SS", "start the device clock at this local time",
     [](V v, Options& o) {
         return validDate(v) ? text<&Options::date>(v, o) : refused("needs YYYY-MM-DDTHH:MM:SS", v);
     }},
    {"--data-dir", Shape::Path, "DIR", "where prefs.db lives",
     [](V v, Options& o) {
         return v.empty() ? "needs a directory, not an empty name" : text<&Options::dataDir>(v, o);
     }},
    {"--stats", Shape::Flag, "", "print one JSON line of run statistics at exit", flag<&Options::stats>},
    {"--stats-every", Shape::Number, "S", "also print it every S seconds (soak runs)",
     [](V v, Options& o) {
         return number(v, o.statsEvery, [](double s) { return s > 0; }, "needs a number of seconds > 0");
     }},
    {"--size", Shape::Size, "WxH", "window or offscreen size (default 540x960, shrunk to fit the desktop)", windowSize},
    {"--screenshot", Shape::Path, "PATH", "write a PNG of the last frame at exit", text<&Options::screenshot>},
    {"--audio-out", Shape::Path, "FILE", "write the mixed sound to FILE (48 kHz stereo float WAV)",
     text<&Options::audioOut>},
    {"--record", Shape::Path, "FILE", "write the input of the run to FILE", text<&Options::record>},
    {"--replay", Shape::Path, "FILE", "play back input recorded with --record", text<&Options::replay>},
    {"--script", Shape::Path, "FILE",
     "timed steps: \"at SECONDS click NAME\" or \"at SECONDS key KEY\" (a script, and a host script, holds at "
     "most 4 MB, a line 64 KB)",
     text<&Options::script>},
    {"--dump-ui", Shape::Flag, "", "print the visible UI objects as one JSON line at exit", flag<&Options::dumpUi>},
    {"--safe-area", Shape::Insets, "T,R,B,L",
     "keep controls and texts out of bands this many window pixels wide at the top, right, bottom and left, as a "
     "notch would",
     safeArea},
    {"--lang", Shape::Word, "en|zh", "show the game in English or Chinese for this run",
     [](V v, Options& o) { return word(v, o.lang, {"en", "zh"}, "needs en or zh"); }},
    {"--verbose", Shape::Flag, "", "print the debug log on stderr", flag<&Options::verbose>},
    {"--host-script", Shape::Path, "FILE",
     "host messages from FILE: lines \"at SECONDS OBJECT OPERATION [ARGUMENT]\" (or \"at SECONDS "
     "background|foreground\")",
     text<&Options::hostScript>},
    {"--host-log", Shape::Path, "FILE", "write every host call and host message to FILE", text<&Options::hostLog>},
    {"--host-platform", Shape::Word, "NAME", "the host's platform: VIVO, MI or OPPO (default: unread)",
     [](V v, Options& o) { return word(v, o.hostPlatform, {"VIVO", "MI", "OPPO"}, "must be VIVO, MI or OPPO"); }},
    {"--host-enable-ad", Shape::Word, "B", "the host's EnableAD: true or false (default: unread)",
     [](V v, Options& o) {
         // The word is checked in a local string first, so hostEnableAd is assigned only for
         // "true" or "false" and otherwise keeps its default.
         std::string b;
         const std::string why = word(v, b, {"true", "false"}, "must be true or false");
         if (why.empty()) o.hostEnableAd = b == "true";
         return why;
     }},
    {"--ads", Shape::Word, "live", "the host plays its adverts (the desktop shows stand-ins)",
     [](V v, Options& o) {
         std::string live;
         const std::string why = word(v, live, {"live"}, "takes only \"live\"");
         o.adsLive = why.empty();
         return why;
     }},
    {"--render-scale", Shape::NumberOrWord, "S|auto",
     "the 3D view's scale of the window, 0.5 to 1, or automatic (default: the settings' choice in a window, 1 "
     "headless)",
     renderScale},
    {"--fps", Shape::NumberOrWord, "N|display|unlimited",
     "frames a second in a window (default: the settings' choice, the display's rate); headless runs are never "
     "paced",
     fps},
    {"--help", Shape::Flag, "", "this text", flag<&Options::help>, "-h"},
};

// Names must match in full, so "--seed=5" finds no row; a value has to be the next argument.
const OptionRow* findRow(const std::string& arg) {
    for (const OptionRow& row : kRows)
        if (arg == row.name || (row.alias && arg == row.alias)) return &row;
    return nullptr;
}

// after: the option read just before, whose value this may be meant as when it is a flag.
std::string notAnOption(const std::string& arg, const OptionRow* after) {
    if (arg.starts_with("-")) return "unknown option \"" + arg + "\" (see --help)";
    // After "--stats 5" the stray "5" gets a message that --stats takes no value. When the option
    // before did take one, or there was none, the plain message below is used.
    if (after && after->shape == Shape::Flag)
        return "\"" + arg + "\" is not an option: " + after->name + " takes no value (see --help)";
    return "\"" + arg + "\" is not an option (see --help)";
}

// --help's page: each option's text starts at one column and wraps at the page's width.
constexpr size_t kPageWidth = 80;
constexpr size_t kTextColumn = 24;

// The words of a help text; a quoted phrase ("at SECONDS key KEY") counts as one.
std::vector<std::string> helpWords(const char* help) {
    std::vector<std::string> words;
    std::stringstream in(help);
    bool quoted = false;
    for (std::string w; in >> w;) {
        if (quoted) words.back() += " " + w;
        else words.push_back(w);
        // An odd number of quote marks opens or closes a phrase, while a word like "auto" in its
        // own quotes has two and changes nothing. The closing word is joined before the switch,
        // and since a phrase opens on a word already pushed, words.back() exists.
        if (std::count(w.begin(), w.end(), '"') % 2) quoted = !quoted;
    }
    return words;
}

std::string usageLines(const OptionRow& row) {
    std::string line = std::string("  ") + row.name + (row.shape == Shape::Flag ? "" : std::string(" ") + row.argument);
    // "  --seed N" is 10 characters and gets 14 spaces to reach column 24. "  --date
    // YYYY-MM-DDTHH:MM:SS" is 28, already past it, so its text follows after two spaces and just
    // its wrapped lines start at the column.
    line += line.size() < kTextColumn ? std::string(kTextColumn - line.size(), ' ') : "  ";
    std::string out;
    bool first = true;
    for (const std::string& w : helpWords(row.help)) {
        // The 1 is the space before the word; a line may be exactly 80 wide. Testing first keeps a
        // word too long for the page from producing blank lines ahead of it.
        if (!first && line.size() + 1 + w.size() > kPageWidth) {
            out += line + "\n";
            line = std::string(kTextColumn, ' ');
            // The word that didn't fit goes straight after the padding, without a joining space.
            first = true;
        }
        line += (first ? "" : " ") + w;
        first = false;
    }
    return out + line + "\n";
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const OptionRow> optionRows() { return kRows; }

std::string usageText() {
    std::string text = "usage: bendrunner [options]\n";
    for (const OptionRow& row : kRows) text += usageLines(row);
    return text;
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    const OptionRow* previous = nullptr;  // the option just read, for the message when a flag is given a value
    // Starts at 1 because argv[0] is the program's name; a caller that builds its own argv must
    // put something there. If an option is repeated, the later value replaces the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionRow* row = findRow(arg);
        if (!row) {
            error = notAnOption(arg, previous);
            return std::nullopt;
        }
        std::string value;
        if (row->shape != Shape::Flag) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken even when it starts with "-". "--seconds -5" therefore
            // reaches the range check and gets its message, instead of "-5" being called an
            // unknown option.
            value = argv[++i];
        }
        previous = row;
        if (const std::string why = row->land(value, o); !why.empty()) {
            error = std::string(row->name) + " " + why;
            return std::nullopt;
        }
    }
    // Clashes are looked for after the loop, so the order in which options are typed doesn't
    // matter. --help is a flag like the others here, and the rest of the line must still be valid.
    if (!checkCombinations(o, error)) return std::nullopt;
    return o;
}
