#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/core/Chars.h"
#include "engine/render/PictureSettings.h"

namespace {

// A finite number: "nan" and "inf" parse, but no option means them.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = engine::fromChars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool samePath(const std::string& a, const std::string& b) {
    std::error_code ignored;
    auto resolved = [&](const std::string& p) {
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
        if (written->empty()) continue;
        for (const auto& [input, read] : inputs)
            if (!read->empty() && samePath(*written, *read)) return std::string(output) + " and " + input;
    }
    return "";
}

// Options that parse one by one but make no sense together.
bool checkCombinations(const Options& o, std::string& error) {
    if (!o.screenshot.empty() && o.noRender) error = "--screenshot needs rendering: it cannot go with --no-render";
    else if (!o.record.empty() && !o.replay.empty() && samePath(o.record, o.replay))
        error = "--record and --replay name the same file: recording would overwrite the replay";
    else if (const std::string both = inputWrittenOver(o); !both.empty())
        error = both + " name the same file: writing it would overwrite the input";
    else if (!o.script.empty() && !o.replay.empty())
        error = "--script and --replay cannot be used together: a replay already has all its input";
    return error.empty();
}

// The host app's options, all in one place.
template <class Value>
bool parseHostOption(const std::string& arg, Value& value, Options& o, std::string& error) {
    std::string v;
    if (arg == "--host-script") return value(o.hostScript);
    if (arg == "--host-log") return value(o.hostLog);
    if (!value(v)) return false;
    if (arg == "--host-platform") {
        if (v != "VIVO" && v != "MI" && v != "OPPO") {
            error = "--host-platform must be VIVO, MI or OPPO, not \"" + v + "\"";
            return false;
        }
        o.hostPlatform = v;
    } else if (arg == "--host-enable-ad") {
        if (v != "true" && v != "false") {
            error = "--host-enable-ad must be true or false, not \"" + v + "\"";
            return false;
        }
        o.hostEnableAd = v == "true";
    } else if (arg == "--ads") {
        if (v != "live") {
            error = "--ads takes only \"live\", not \"" + v + "\"";
            return false;
        }
        o.adsLive = true;
    } else {
        error = "unknown option \"" + arg + "\" (see --help)";
        return false;
    }
    return true;
}

// --render-scale S|auto and --fps N|display|unlimited.
template <class Value>
bool parsePictureOption(const std::string& arg, Value& value, Options& o, std::string& error) {
    std::string v;
    if (!value(v)) return false;
    double n = 0;
    if (arg == "--render-scale") {
        if (v == "auto") {
            o.renderScaleAuto = true;
            o.renderScale.reset();
        } else if (parseNumber(v, n) && n >= 0.5 && n <= 1.0) {
            o.renderScale = static_cast<float>(n);
            o.renderScaleAuto = false;
        } else {
            error = "--render-scale needs a scale from 0.5 to 1 or \"auto\", not \"" + v + "\"";
            return false;
        }
    } else if (v == "display") {
        o.fps = engine::PictureSettings::kDisplayRate;
    } else if (v == "unlimited") {
        o.fps = engine::PictureSettings::kUnlimited;
    } else if (parseNumber(v, n) && n >= 10 && n <= 1000 && n == std::floor(n)) {
        o.fps = static_cast<int>(n);
    } else {
        error = "--fps needs a whole number of frames a second from 10 to 1000, \"display\" or \"unlimited\", not \"" +
                v + "\"";
        return false;
    }
    return true;
}

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    auto r1 = std::from_chars(b, b + x, w);
    auto r2 = std::from_chars(b + x + 1, e, h);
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
        if (n == out.size() || !parseNumber(part, v) || v < 0 || v > 4096) return false;
        out[n++] = static_cast<float>(v);
    }
    return n == out.size() && text.back() != ',';
}

bool validDate(const std::string& d) {
    // YYYY-MM-DDTHH:MM:SS with digits where digits belong.
    static const char* shape = "dddd-dd-ddTdd:dd:dd";
    if (d.size() != std::strlen(shape)) return false;
    for (size_t i = 0; i < d.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(d[i])) : d[i] != shape[i]) return false;
    }
    return true;
}

}  // namespace

std::string usageText() {
    return "usage: bendrunner [options]\n"
           "  --headless            no window: render offscreen (or not at all with --no-render)\n"
           "  --no-render           skip rendering (with --headless)\n"
           "  --scene NAME          start in MainMenu (default) or GamePlay\n"
           "  --bot                 a built-in player plays the game (on a temporary data\n"
           "                        directory unless --data-dir is given)\n"
           "  --bot-skill P         the bot's skill, 0 to 1 (default 1): below 1 it makes\n"
           "                        seeded mistakes, so runs end in crashes and game overs\n"
           "  --seconds S           quit after S seconds of game time\n"
           "  --seed N              seed every random draw\n"
           "  --date YYYY-MM-DDTHH:MM:SS  start the device clock at this local time\n"
           "  --data-dir DIR        where prefs.db lives\n"
           "  --stats               print one JSON line of run statistics at exit\n"
           "  --stats-every S       also print it every S seconds (soak runs)\n"
           "  --size WxH            window or offscreen size (default 540x960, shrunk to fit the desktop)\n"
           "  --screenshot PATH     write a PNG of the last frame at exit\n"
           "  --audio-out FILE      write the mixed sound to FILE (48 kHz stereo float WAV)\n"
           "  --record FILE         write the input of the run to FILE\n"
           "  --replay FILE         play back input recorded with --record\n"
           "  --script FILE         timed steps: \"at SECONDS click NAME\" or \"at SECONDS key KEY\"\n"
           "                        (a script, and a host script, holds at most 4 MB, a line 64 KB)\n"
           "  --dump-ui             print the visible UI objects as one JSON line at exit\n"
           "  --safe-area T,R,B,L   keep controls and texts out of bands this many window pixels\n"
           "                        wide at the top, right, bottom and left, as a notch would\n"
           "  --lang en|zh          show the game in English or Chinese for this run\n"
           "  --verbose             print the debug log on stderr\n"
           "  --host-script FILE    host messages from FILE: lines \"at SECONDS OBJECT OPERATION\n"
           "                        [ARGUMENT]\" (or \"at SECONDS background|foreground\")\n"
           "  --host-log FILE       write every host call and host message to FILE\n"
           "  --host-platform NAME  the host's platform: VIVO, MI or OPPO (default: unread)\n"
           "  --host-enable-ad B    the host's EnableAD: true or false (default: unread)\n"
           "  --ads live            the host plays its adverts (the desktop shows stand-ins)\n"
           "  --render-scale S|auto the 3D view's scale of the window, 0.5 to 1, or automatic\n"
           "                        (default: the settings' choice in a window, 1 headless)\n"
           "  --fps N|display|unlimited  frames a second in a window (default: the settings'\n"
           "                        choice, the display's rate); headless runs are never paced\n"
           "  --help                this text\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--no-render") o.noRender = true;
        else if (arg == "--bot") o.bot = true;
        else if (arg == "--stats") o.stats = true;
        else if (arg == "--verbose") o.verbose = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            o.sceneGiven = true;
            if (o.scene != "MainMenu" && o.scene != "GamePlay") {
                error = "--scene must be MainMenu or GamePlay, not \"" + o.scene + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s) || s < 0) {
                error = "--seconds needs a number of seconds >= 0, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (arg == "--bot-skill") {
            double p = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, p) || p < 0 || p > 1) {
                error = "--bot-skill needs a number from 0 to 1, not \"" + v + "\"";
                return std::nullopt;
            }
            o.botSkill = static_cast<float>(p);
        } else if (arg == "--stats-every") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s) || s <= 0) {
                error = "--stats-every needs a number of seconds > 0, not \"" + v + "\"";
                return std::nullopt;
            }
            o.statsEvery = s;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else if (arg == "--date") {
            if (!value(o.date)) return std::nullopt;
            if (!validDate(o.date)) {
                error = "--date needs YYYY-MM-DDTHH:MM:SS, not \"" + o.date + "\"";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a directory, not an empty name";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT between 16 and 8192, not \"" + v + "\"";
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            std::array<float, 4> insets{};
            if (!parseInsets(v, insets)) {
                error = "--safe-area needs four pixel counts from 0 to 4096, TOP,RIGHT,BOTTOM,LEFT, not \"" + v + "\"";
                return std::nullopt;
            }
            o.safeArea = insets;
        } else if (arg == "--dump-ui") {
            o.dumpUi = true;
        } else if (arg == "--render-scale" || arg == "--fps") {
            if (!parsePictureOption(arg, value, o, error)) return std::nullopt;
        } else if (arg == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            if (o.lang != "en" && o.lang != "zh") {
                error = "--lang needs en or zh, not \"" + o.lang + "\"";
                return std::nullopt;
            }
        } else if (arg.starts_with("--host-") || arg == "--ads") {
            if (!parseHostOption(arg, value, o, error)) return std::nullopt;
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (!checkCombinations(o, error)) return std::nullopt;
    return o;
}
