/*
 * Converts InputFrames to text lines and back, and reads and writes whole recordings of them.
 * encodeFrame leaves out fields that equal InputFrame's defaults and decodeFrame fills in a
 * default frame, so both sides must agree on names, defaults and separators: spaces between
 * fields, commas between values, colons inside a touch. The recorder flushes one line per frame,
 * while the player parses the whole file in open and then hands frames out by index. Parsers
 * return false or an empty optional with the reason in `problem`, and open puts the file and line
 * number in front.
 */
#include "engine/input/Replay.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/Chars.h"

namespace engine {
namespace {

// ---- writing

void appendFloat(std::string& out, float v) {
    std::array<char, 32> buf{};
    auto [end, ec] = toChars(buf.data(), buf.data() + buf.size(), v);
    // A failed conversion appends nothing, because the range then starts and ends at the buffer's
    // beginning.
    out.append(buf.data(), ec == std::errc() ? end : buf.data());
}

void appendFloats(std::string& out, std::initializer_list<float> values) {
    bool first = true;
    for (float v : values) {
        if (!first) out += ',';
        appendFloat(out, v);
        first = false;
    }
}

// Writes the names of the set bits in index order: with field "k", A and Left held give "
// k=A,Left". An empty set writes no field at all, which reads back as an empty set.
template <size_t N, class NameOf>
void appendSet(std::string& out, std::string_view field, const std::bitset<N>& bits, NameOf nameOf) {
    if (bits.none()) return;
    out += ' ';
    out += field;
    out += '=';
    bool first = true;
    for (size_t i = 0; i < N; ++i) {
        if (!bits.test(i)) continue;
        if (!first) out += ',';
        out += nameOf(i);
        first = false;
    }
}

// Builds three field names from one prefix, such as "k", "kd" and "ku" for held, down and up.
// parseField lists each of these names by hand, so a new prefix needs its three branches there.
template <size_t N, class NameOf>
void appendStates(std::string& out, std::string_view prefix, const ButtonStates<N>& s, NameOf nameOf) {
    const std::string p(prefix);
    appendSet(out, p, s.held, nameOf);
    appendSet(out, p + "d", s.down, nameOf);
    appendSet(out, p + "u", s.up, nameOf);
}

void field(std::string& out, std::string_view name, std::initializer_list<float> values) {
    out += ' ';
    out += name;
    out += '=';
    appendFloats(out, values);
}

std::string keyNameAt(size_t i) { return std::string(keyName(static_cast<Key>(i))); }
std::string mouseNameAt(size_t i) { return std::to_string(i); }
std::string buttonNameAt(size_t i) { return std::string(buttonName(static_cast<GamepadButton>(i))); }

// The order must match TouchPhase: appendTouch indexes this table by the enum value, and
// parseTouch casts the found index back to the enum.
constexpr std::array<std::string_view, 5> kPhaseNames{"Began", "Moved", "Stationary", "Ended", "Canceled"};

// One field per touch, so a frame may hold several "t=" fields. Finger 0 beginning at (100, 50)
// without movement gives " t=0:Began:100,50:0,0".
void appendTouch(std::string& out, const Touch& t) {
    out += " t=" + std::to_string(t.fingerId) + ":" + std::string(kPhaseNames[static_cast<size_t>(t.phase)]) + ":";
    appendFloats(out, {t.position.x, t.position.y});
    out += ':';
    appendFloats(out, {t.deltaPosition.x, t.deltaPosition.y});
}

// Each value is tested by itself and not under `connected`, so stick or trigger values in a frame
// without a pad are still written.
void appendGamepad(std::string& out, const GamepadState& pad) {
    if (pad.connected) out += " pad=1";
    if (pad.leftStick != Vec2(0.0f)) field(out, "ls", {pad.leftStick.x, pad.leftStick.y});
    if (pad.rightStick != Vec2(0.0f)) field(out, "rs", {pad.rightStick.x, pad.rightStick.y});
    if (pad.leftTrigger != 0.0f) field(out, "lt", {pad.leftTrigger});
    if (pad.rightTrigger != 0.0f) field(out, "rt", {pad.rightTrigger});
    appendStates(out, "b", pad.buttons, buttonNameAt);
}

// ---- reading

std::vector<std::string_view> split(std::string_view text, char by) {
    // The list always has at least one part: n separators give n + 1 parts, empty ones included,
    // so "1,,2" gives three and "" gives one empty part. The parts are views into `text` and are
    // valid only as long as its characters are.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Whole numbers, and finite floats only: a frame of "nan" or "inf" seconds never ends right.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    // The number must fill the whole text: "12x" stops at the x, so ptr differs from end and the
    // parse fails. `out` may already have been overwritten when false is returned.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = fromChars(text.data(), end, out);
    if constexpr (std::is_floating_point_v<T>) {
        if (ec == std::errc() && !std::isfinite(out)) return false;
    }
    return ec == std::errc() && ptr == end && !text.empty();
}

// Needs exactly `count` numbers. Callers pass the address of a vector's x, so this relies on x, y
// and z lying next to each other as floats. A failure part way leaves the earlier elements
// written.
bool parseFloats(std::string_view text, float* out, size_t count) {
    const auto parts = split(text, ',');
    if (parts.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!parseNumber(parts[i], out[i])) return false;
    return true;
}

// Adds to `bits` without clearing it, so a name listed twice does no harm. It writes its own
// message, which names the one bad entry and not the whole value.
template <size_t N, class FromName>
bool parseSet(std::string_view text, std::bitset<N>& bits, FromName fromName, std::string& problem) {
    for (std::string_view name : split(text, ',')) {
        const std::optional<size_t> i = fromName(name);
        if (!i || *i >= N) {
            problem = "unknown button or key \"" + std::string(name) + "\"";
            return false;
        }
        bits.set(*i);
    }
    return true;
}

std::optional<size_t> keyIndex(std::string_view name) {
    auto k = keyFromName(name);
    return k ? std::optional<size_t>(static_cast<size_t>(*k)) : std::nullopt;
}

// Accepts 0 to 4; "5" comes back empty and parseSet reports it as unknown.
std::optional<size_t> mouseIndex(std::string_view name) {
    size_t i = 0;
    return parseNumber(name, i) && i < kMouseButtonCount ? std::optional<size_t>(i) : std::nullopt;
}

std::optional<size_t> buttonIndex(std::string_view name) {
    auto b = buttonFromName(name);
    return b ? std::optional<size_t>(static_cast<size_t>(*b)) : std::nullopt;
}

// Expects id, phase, position and movement, the order appendTouch writes. The phase is found by
// name, and its place in kPhaseNames is the enum value: "Ended" is found at 3. Running off the end
// of the table means an unknown phase.
bool parseTouch(std::string_view text, Touch& t) {
    const auto parts = split(text, ':');
    if (parts.size() != 4 || !parseNumber(parts[0], t.fingerId)) return false;
    size_t phase = 0;
    while (phase < kPhaseNames.size() && kPhaseNames[phase] != parts[1]) ++phase;
    if (phase == kPhaseNames.size()) return false;
    t.phase = static_cast<TouchPhase>(phase);
    return parseFloats(parts[2], &t.position.x, 2) && parseFloats(parts[3], &t.deltaPosition.x, 2);
}

constexpr int kLargestWindow = 16384;

// The tests run left to right, so the limits are checked only on numbers that parsed. Both ends
// count: 1 and 16384 pass, 0 and 16385 fail.
bool parseWindow(std::string_view text, glm::ivec2& size) {
    const auto parts = split(text, ',');
    return parts.size() == 2 && parseNumber(parts[0], size.x) && parseNumber(parts[1], size.y) && size.x > 0 &&
           size.y > 0 && size.x <= kLargestWindow && size.y <= kLargestWindow;
}

bool within(float v, float low, float high) { return v >= low && v <= high; }

// A written 0 is refused. Unknown length is expressed by leaving dt out, as encodeFrame does.
bool parseFrameSeconds(std::string_view text, float& seconds) {
    return parseNumber(text, seconds) && seconds > 0.0f && seconds <= 1.0f;
}

bool parseStick(std::string_view text, Vec2& stick) {
    return parseFloats(text, &stick.x, 2) && within(stick.x, -1.0f, 1.0f) && within(stick.y, -1.0f, 1.0f);
}

bool parseTrigger(std::string_view text, float& pull) { return parseNumber(text, pull) && within(pull, 0.0f, 1.0f); }

// What a field holds, for the message about a value out of range.
std::string rangeOf(std::string_view name) {
    if (name == "dt") return " (frame seconds above 0, at most 1)";
    if (name == "win") return " (a width and height from 1 to " + std::to_string(kLargestWindow) + ")";
    if (name == "ls" || name == "rs") return " (a stick position from -1 to 1 on each axis)";
    if (name == "lt" || name == "rt") return " (a trigger pull from 0 to 1)";
    return "";
}

// One "name=value" field into the frame.
bool parseField(std::string_view name, std::string_view value, InputFrame& f, std::string& problem) {
    // Set fields return at once because parseSet fills in `problem` itself; the others leave their
    // result in `ok` and share the message below. When a field appears twice, a plain value
    // replaces the earlier one, a set gains bits, and "t" appends another touch. A touch is
    // appended before it is parsed, so a failed call leaves the frame half filled and the caller
    // has to drop it.
    bool ok = true;
    if (name == "dt") ok = parseFrameSeconds(value, f.frameSeconds);
    else if (name == "win") ok = parseWindow(value, f.windowSize);
    else if (name == "k") return parseSet(value, f.keys.held, keyIndex, problem);
    else if (name == "kd") return parseSet(value, f.keys.down, keyIndex, problem);
    else if (name == "ku") return parseSet(value, f.keys.up, keyIndex, problem);
    else if (name == "m") return parseSet(value, f.mouse.held, mouseIndex, problem);
    else if (name == "md") return parseSet(value, f.mouse.down, mouseIndex, problem);
    else if (name == "mu") return parseSet(value, f.mouse.up, mouseIndex, problem);
    else if (name == "b") return parseSet(value, f.gamepad.buttons.held, buttonIndex, problem);
    else if (name == "bd") return parseSet(value, f.gamepad.buttons.down, buttonIndex, problem);
    else if (name == "bu") return parseSet(value, f.gamepad.buttons.up, buttonIndex, problem);
    else if (name == "mp") ok = parseFloats(value, &f.mousePosition.x, 2);
    else if (name == "mv") ok = parseFloats(value, &f.mouseDelta.x, 2);
    else if (name == "sc") ok = parseNumber(value, f.scroll);
    else if (name == "acc") ok = parseFloats(value, &f.acceleration.x, 3);
    else if (name == "t") ok = parseTouch(value, f.touches.emplace_back());
    else if (name == "pad") f.gamepad.connected = ok = value == "1";
    else if (name == "ls") ok = parseStick(value, f.gamepad.leftStick);
    else if (name == "rs") ok = parseStick(value, f.gamepad.rightStick);
    else if (name == "lt") ok = parseTrigger(value, f.gamepad.leftTrigger);
    else if (name == "rt") ok = parseTrigger(value, f.gamepad.rightTrigger);
    else {
        problem = "unknown field \"" + std::string(name) + "\"";
        return false;
    }
    // For example, dt=2 gives: bad value "2" for field dt (frame seconds above 0, at most 1).
    if (!ok) problem = "bad value \"" + std::string(value) + "\" for field " + std::string(name) + rangeOf(name);
    return ok;
}

std::string where(const std::filesystem::path& file, size_t line) {
    return file.string() + ":" + std::to_string(line) + ": ";
}

// Called when the first line is not the exact header. A line with the right start but another
// version, such as "bendrunner-input 2", gets the message about the format; anything else is
// called no recording.
std::string headerProblem(std::string_view line) {
    constexpr std::string_view kMagic = "bendrunner-input ";
    if (line.substr(0, kMagic.size()) != kMagic)
        return "not an input recording (the first line should be \"" + std::string(kRecordingHeader) + "\")";
    return "recording format " + std::string(line.substr(kMagic.size())) + " is not one this game reads (" +
           std::string(kRecordingHeader) + ")";
}

// A recording's lines are a frame each, far under this; a longer one (a stream such as
// /dev/zero, another kind of file) is refused rather than read into memory whole.
constexpr size_t kLongestLine = 64 * 1024;

// std::getline with the cap: false at the end of the input or on a line past the cap.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    // A last line without '\n' is still returned, and the stream's eof flag is then set; open uses
    // that flag to recognise a cut line. After a final '\n' the next call finds nothing and
    // returns false.
    line.clear();
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') return true;
        // Tested before appending, so a line of exactly kLongestLine characters passes and the
        // next character is refused. `tooLong` tells this false apart from the end of the input.
        if (line.size() == kLongestLine) {
            tooLong = true;
            return false;
        }
        line += static_cast<char>(c);
    }
    return !line.empty();
}

}  // namespace

// A default frame becomes just "f"; one of half a second with A held becomes "f dt=0.5 k=A". A
// field added to InputFrame needs a line here and a branch in parseField, or it is lost in
// replays.
std::string encodeFrame(const InputFrame& f) {
    std::string out = "f";
    if (f.frameSeconds != 0.0f) field(out, "dt", {f.frameSeconds});
    if (f.windowSize != glm::ivec2(0))
        out += " win=" + std::to_string(f.windowSize.x) + "," + std::to_string(f.windowSize.y);
    appendStates(out, "k", f.keys, keyNameAt);
    appendStates(out, "m", f.mouse, mouseNameAt);
    if (f.mousePosition != Vec2(0.0f)) field(out, "mp", {f.mousePosition.x, f.mousePosition.y});
    if (f.mouseDelta != Vec2(0.0f)) field(out, "mv", {f.mouseDelta.x, f.mouseDelta.y});
    if (f.scroll != 0.0f) field(out, "sc", {f.scroll});
    for (const Touch& t : f.touches) appendTouch(out, t);
    // Compared with the resting value and not with zero, because a missing "acc" decodes to (0, 0,
    // -1). A reading of (0, 0, 0) therefore has to be written out.
    if (f.acceleration != kRestingAcceleration)
        field(out, "acc", {f.acceleration.x, f.acceleration.y, f.acceleration.z});
    appendGamepad(out, f.gamepad);
    return out;
}

std::optional<InputFrame> decodeFrame(std::string_view line, std::string& problem) {
    const auto tokens = split(line, ' ');
    if (tokens.empty() || tokens[0] != "f") {
        problem = "expected a frame line starting with \"f\"";
        return std::nullopt;
    }
    InputFrame frame;
    for (size_t i = 1; i < tokens.size(); ++i) {
        // Splits at the first '=', so any later one belongs to the value. A double or trailing
        // space makes an empty token, which fails here.
        const size_t eq = tokens[i].find('=');
        if (eq == std::string_view::npos) {
            problem = "expected name=value, not \"" + std::string(tokens[i]) + "\"";
            return std::nullopt;
        }
        if (!parseField(tokens[i].substr(0, eq), tokens[i].substr(eq + 1), frame, problem)) return std::nullopt;
    }
    return frame;
}

std::unique_ptr<InputRecorder> InputRecorder::create(const std::filesystem::path& file,
                                                     const std::map<std::string, std::string>& meta,
                                                     std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<InputRecorder> r(new InputRecorder());
    r->file_ = file;
    r->out_.open(file, std::ios::binary | std::ios::trunc);
    if (r->out_) {
        r->out_ << kRecordingHeader << '\n';
        // The reader splits at the first space and takes one entry per line, so a key must hold no
        // space, and neither key nor value a line break.
        for (const auto& [key, value] : meta) r->out_ << "meta " << key << ' ' << value << '\n';
        // Pushes the buffered text out now, so that a failed write shows in the stream state
        // tested next. That test also covers a file that did not open.
        r->out_.flush();
    }
    if (!r->out_) {
        error = file.string() + ": cannot write the input recording: " + std::strerror(errno);
        return nullptr;
    }
    return r;
}

// Flushing before the test makes a failure show up on the frame that caused it. frames_ counts
// successful writes, so the message numbers frames from 1. The stream's error state is not
// cleared, so later calls fail too.
bool InputRecorder::write(const InputFrame& frame, std::string* error) {
    out_ << encodeFrame(frame) << '\n';
    out_.flush();
    if (!out_) {
        if (error) *error = file_.string() + ": writing the input recording failed at frame " + std::to_string(frames_ + 1);
        return false;
    }
    ++frames_;
    return true;
}

std::unique_ptr<InputPlayer> InputPlayer::open(const std::filesystem::path& file, std::string& error) {
    // Binary mode leaves line ends as they are on every platform, which is why a '\r' is removed
    // by hand below.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the input recording: " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<InputPlayer> p(new InputPlayer());
    std::string line;
    size_t number = 0;
    bool tooLong = false;
    while (readLine(in, line, tooLong)) {
        // Counts every line, header, meta and blank ones included, so messages match what an
        // editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string problem;
        if (number == 1) {
            if (line != kRecordingHeader) problem = headerProblem(line);
        } else if (line.rfind("meta ", 0) == 0) {
            p->readMeta(line.substr(5), problem);
        } else if (!line.empty()) {
            if (auto frame = decodeFrame(line, problem)) p->frames_.push_back(std::move(*frame));
        }
        // The recorder ends every line, so a last line without its end that does not read
        // was cut short (a full disk, a crash): the input up to it still plays.
        if (!problem.empty() && in.eof() && number > 1) {
            p->warning_ = where(file, number) + "the last line is cut short (" + problem + "); the replay ends before it";
            break;
        }
        if (!problem.empty()) {
            error = where(file, number) + problem;
            return nullptr;
        }
    }
    // readLine returned false for the long line before `number` could count it, hence the + 1.
    if (tooLong) {
        error = where(file, number + 1) + "a line is longer than 64 KB: this is not an input recording";
        return nullptr;
    }
    // The loop also ends on a read error, which would otherwise pass for a normal end and give a
    // shortened replay.
    if (in.bad()) {
        error = file.string() + ": reading the input recording failed: " + std::strerror(errno);
        return nullptr;
    }
    if (number == 0) {
        error = where(file, 1) + "the file is empty, not an input recording";
        return nullptr;
    }
    return p;
}

// "seed 42" stores "42" under "seed", and "seed" alone stores an empty value. Only the first space
// splits, so a value may contain spaces. A repeated key keeps its last value.
void InputPlayer::readMeta(const std::string& text, std::string& problem) {
    const size_t space = text.find(' ');
    if (text.empty() || space == 0) {
        problem = "a meta line needs a key";
        return;
    }
    meta_[text.substr(0, space)] = space == std::string::npos ? "" : text.substr(space + 1);
}

// The reference points into frames_, which is filled in open and not changed here. Past the end
// next_ stays put, and each call returns the default frame, whose frameSeconds is 0.
const InputFrame& InputPlayer::next() {
    if (finished()) return empty_;
    return frames_[next_++];
}

// Empty when the key is absent, which differs from a key recorded without a value: that gives an
// empty string.
std::optional<std::string> InputPlayer::meta(const std::string& key) const {
    auto it = meta_.find(key);
    return it == meta_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace engine
