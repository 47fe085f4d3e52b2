/*
 * Plays a host app from a timed list of steps. load reads a script within kScriptLimits, and parse
 * turns it into steps sorted by time, giving up the whole script at the first malformed line. tick
 * walks that list with next_, which only moves forward, and hands due steps to Host through post.
 * In the other direction, call records what the game asked for.
 */
#include "engine/platform/ScriptedHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Chars.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {

// The next word of a line and what follows the single space after it.
std::string_view nextWord(std::string_view& rest) {
    // Without a space the word is everything left and rest becomes empty. Two spaces in a row give
    // an empty word between them.
    const size_t end = rest.find(' ');
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

bool parseSeconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = fromChars(text.data(), end, out);
    // The whole word must be the number, so "2s" is refused. A NaN would break the ordering parse
    // sorts by, and an infinite time would never come due.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

std::optional<ScriptedHost::Step> parseLine(std::string_view line, std::string& why) {
    ScriptedHost::Step step;
    std::string_view rest = line;
    if (nextWord(rest) != "at") {
        why = "expected \"at SECONDS OBJECT OPERATION [ARGUMENT]\"";
        return std::nullopt;
    }
    if (!parseSeconds(nextWord(rest), step.at)) {
        why = "expected a number of seconds >= 0 after \"at\"";
        return std::nullopt;
    }
    const std::string_view object = nextWord(rest);
    // Only a bare word is a lifecycle step: "at 2 background music" is a message to the object
    // "background" with the operation "music".
    if ((object == "foreground" || object == "background") && rest.empty()) {
        using Kind = ScriptedHost::Step::Kind;
        step.kind = object == "foreground" ? Kind::Foreground : Kind::Background;
        return step;
    }
    const std::string_view operation = nextWord(rest);
    if (object.empty() || operation.empty()) {
        why = "expected an object and an operation after the seconds";
        return std::nullopt;
    }
    // "at 1.5 shop buy big hat" gives the object "shop", the operation "buy" and the argument "big
    // hat".
    step.message = {std::string(object), std::string(operation), std::string(rest)};
    return step;
}

}  // namespace

std::optional<std::vector<ScriptedHost::Step>> ScriptedHost::parse(std::string_view text, std::string& error) {
    std::vector<Step> steps;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The # must be the first character; an indented one reaches parseLine and is an error.
        if (line.empty() || line.front() == '#') continue;
        std::string why;
        std::optional<Step> step = parseLine(line, why);
        if (!step) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(*step));
    }
    // Lines may be out of time order in the script, but tick stops at the first step not yet due
    // and needs them ascending.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    return steps;
}

std::unique_ptr<ScriptedHost> ScriptedHost::load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const std::optional<std::string> text = readLimitedText(file, kScriptLimits, why);
    if (!text) {
        error = "cannot use the host script " + file.string() + ": " + why;
        return nullptr;
    }
    auto steps = parse(*text, why);
    if (!steps) {
        error = "host script " + file.string() + ", " + why;
        return nullptr;
    }
    return std::make_unique<ScriptedHost>(std::move(*steps));
}

void ScriptedHost::post(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Message: return Host::post(step.message);
        case Step::Kind::Background: return Host::postBackground();
        case Step::Kind::Foreground: return Host::postForeground();
    }
}

// Steps are kept as given, not sorted here, so a caller that skips parse must pass them in time
// order.
ScriptedHost::ScriptedHost(std::vector<Step> steps) : steps_(std::move(steps)) {}

void ScriptedHost::call(std::string_view method, const std::string* argument) {
    // An empty argument still adds the space, which keeps it distinct from a null one.
    calls_.push_back(argument ? std::string(method) + " " + *argument : std::string(method));
}

// Takes the total time since start, not the length of a frame. A long frame posts each step that
// came due in it, in order.
void ScriptedHost::tick(double seconds) {
    // Slack for the sum of 1/60 s frames landing a hair under a whole second.
    constexpr double kSlack = 1e-6;
    while (next_ < steps_.size() && steps_[next_].at <= seconds + kSlack) {
        // next_ moves on before the step is posted, so a tick reached from inside post would not
        // repeat it.
        post(steps_[next_++]);
    }
}

}  // namespace engine
