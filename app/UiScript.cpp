/*
 * Reads a text script of timed UI steps and plays it into the input of the frames. Loading parses
 * each line into a Step, stops at the first bad one, and sorts the steps by time. After that, play
 * is called once per frame and moves next_ through the list, while finish reports whatever is
 * left. Names of UI objects are looked up only when their step is due, so a wrong name shows up
 * during the run and not at load. Failed and unreached steps both go through report, which feeds
 * failed().
 */
#include "app/UiScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Chars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/input/FrameBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"

namespace {

// Returns a view into the caller's text, which must outlive it. Stripping "\r" lets files with
// Windows line endings parse.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first word of s.
std::string_view nextWord(std::string_view& s) {
    // Given " click Play Button" this returns "click" and leaves " Play Button" in s. At the end
    // of the text both become empty.
    s = trim(s);
    const auto end = s.find_first_of(" \t");
    const std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

bool parseSeconds(std::string_view text, double& out) {
    auto [ptr, ec] = engine::fromChars(text.data(), text.data() + text.size(), out);
    // The whole word must be used up, so "1.5s" fails, as do "inf", "nan" and "-1".
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) && out >= 0.0;
}

// One line into a step; false with the reason in problem.
bool parseStep(std::string_view line, UiScript::Step& step, std::string& problem) {
    // Each nextWord call shortens line, so the order of the reads is the grammar: "at", seconds,
    // verb, then the rest.
    if (nextWord(line) != "at") {
        problem = "expected \"at SECONDS click NAME\" or \"at SECONDS key KEY\"";
        return false;
    }
    const std::string_view seconds = nextWord(line);
    if (!parseSeconds(seconds, step.seconds)) {
        problem = "expected a number of seconds >= 0 after \"at\", not \"" + std::string(seconds) + "\"";
        return false;
    }
    const std::string_view verb = nextWord(line);
    const std::string_view rest = trim(line);
    if (verb == "click") {
        if (rest.empty()) {
            problem = "click needs the name of a UI object";
            return false;
        }
        step.kind = UiScript::Step::Kind::Click;
        // Inner spaces stay, so names of several words work. The copy is needed because rest
        // points into a line buffer that the next read overwrites.
        step.name = rest;
        return true;
    }
    if (verb == "key") {
        const auto key = engine::keyFromName(rest);
        if (!key) {
            problem = "unknown key \"" + std::string(rest) + "\" (keys are named as in --help: Up, Escape, P, ...)";
            return false;
        }
        step.kind = UiScript::Step::Kind::Key;
        step.key = *key;
        return true;
    }
    problem = "expected click or key after the seconds, not \"" + std::string(verb) + "\"";
    return false;
}

}  // namespace

std::unique_ptr<UiScript> UiScript::load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const std::optional<std::string> text = engine::readLimitedText(file, engine::kScriptLimits, why);
    if (!text) {
        error = "cannot use the script " + file.string() + ": " + why;
        return nullptr;
    }
    return parse(*text, file.string(), error);
}

std::unique_ptr<UiScript> UiScript::parse(const std::string& text, const std::string& fileName, std::string& error) {
    auto script = std::unique_ptr<UiScript>(new UiScript());
    script->fileName_ = fileName;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted too, so the number in a message matches the one in an editor.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') continue;
        Step step;
        step.line = number;
        std::string problem;
        if (!parseStep(content, step, problem)) {
            error = fileName + ":" + std::to_string(number) + ": " + problem;
            return nullptr;
        }
        script->steps_.push_back(std::move(step));
    }
    std::stable_sort(script->steps_.begin(), script->steps_.end(),
                     [](const Step& a, const Step& b) { return a.seconds < b.seconds; });
    return script;
}

void UiScript::play(double seconds, engine::FrameBuilder& hands) {
    // A hair of slack, so "at 1" is the frame that starts at 60 x 1/60 s however it sums.
    if (next_ >= steps_.size() || steps_[next_].seconds > seconds + 1e-6) return;
    // Moves on before the step is tried, so a failed step is reported once and not retried. Two
    // steps due at the same time take two calls.
    const Step& step = steps_[next_++];
    if (step.kind == Step::Kind::Key) {
        hands.keyDown(step.key);
        hands.keyUp(step.key);
        return;
    }
    std::string problem;
    if (!click(step, hands, problem)) report(step, problem);
}

// Every check comes before the first input call, so a refused click leaves the frame's input
// untouched.
bool UiScript::click(const Step& step, engine::FrameBuilder& hands, std::string& problem) {
    const engine::ui::VisibleObject found = engine::ui::findVisible(step.name);
    if (!found.object) {
        problem = "click " + step.name + ": no active, visible UI object of that name";
        return false;
    }
    // An object without a Selectable passes this check; the press test below still applies to it.
    if (const auto* widget = found.object->getComponent<engine::ui::Selectable>(); widget && !widget->interactable()) {
        problem = "click " + step.name + ": it is not interactable";
        return false;
    }
    const engine::Vec2 centre = found.window.center();
    if (!engine::ui::pressReaches(*found.object, centre)) {
        const std::string other = engine::ui::pressTarget(centre);
        problem = "click " + step.name + ": covered by " + (other.empty() ? "nothing that takes presses" : other);
        return false;
    }
    // The frame counts y from the bottom of the window.
    hands.mouseMoveTo({centre.x, engine::ui::Canvas::screenSize().y - centre.y});
    // The press follows the move, so it belongs to the new pointer position.
    hands.mouseButtonDown(0);
    hands.mouseButtonUp(0);
    return true;
}

// Leaves next_ at the end of the list, so a second call reports nothing more.
void UiScript::finish() {
    for (; next_ < steps_.size(); ++next_)
        report(steps_[next_], "not reached: the run ended first");
}

void UiScript::report(const Step& step, const std::string& problem) {
    ++failures_;
    engine::log::errorLine(fileName_ + ":" + std::to_string(step.line) + ": " + problem);
}
