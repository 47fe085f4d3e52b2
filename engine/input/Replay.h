#pragma once
// Input recordings: the InputFrame of every frame, one text line each, so a run can be
// played again exactly (same seed, same frame times, same input: same run).
//
// File format, version 1:
//   bendrunner-input 1                     the header line
//   meta <key> <value>                     any number, e.g. "meta seed 42"
//   f [field=value ...]                    one frame; fields left out hold their defaults
// Frame fields: dt (frame seconds), win=W,H, k/kd/ku (keys held/down/up, by name),
// m/md/mu (mouse buttons by index), mp=x,y, mv=dx,dy, sc (scroll notches),
// acc=x,y,z, t=id:phase:x,y:dx,dy (one per touch), pad=1, ls=x,y, rs=x,y, lt, rt,
// b/bd/bu (gamepad buttons by name). Numbers are written in their shortest form that
// reads back to the same float, so a replayed frame equals the recorded one bit for bit.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

inline constexpr std::string_view kRecordingHeader = "bendrunner-input 1";

std::string encodeFrame(const InputFrame& frame);
// Parses one "f ..." line; on failure returns nullopt with the reason in problem.
std::optional<InputFrame> decodeFrame(std::string_view line, std::string& problem);

class InputRecorder {
public:
    // Creates (or truncates) the file and writes the header and the meta lines; null with
    // a message naming the file when it cannot be written.
    static std::unique_ptr<InputRecorder> create(const std::filesystem::path& file,
                                                 const std::map<std::string, std::string>& meta,
                                                 std::string& error);
    // Appends one frame and flushes it, so a run that crashes keeps its input up to the
    // crash. False when the write failed (the error names the file).
    bool write(const InputFrame& frame, std::string* error = nullptr);

private:
    InputRecorder() = default;
    std::filesystem::path file_;
    std::ofstream out_;
    std::int64_t frames_ = 0;
};

class InputPlayer {
public:
    // Reads and checks the whole file up front; null with "FILE:LINE: reason" on a bad
    // or damaged recording.
    static std::unique_ptr<InputPlayer> open(const std::filesystem::path& file, std::string& error);

    // The recorded frames in order; after the last, empty frames.
    const InputFrame& next();
    bool finished() const { return next_ >= frames_.size(); }
    size_t frameCount() const { return frames_.size(); }
    std::optional<std::string> meta(const std::string& key) const;
    // "FILE:LINE: what" when a cut-short last line was left out; empty otherwise.
    const std::string& warning() const { return warning_; }

private:
    InputPlayer() = default;
    void readMeta(const std::string& text, std::string& problem);
    std::vector<InputFrame> frames_;
    std::map<std::string, std::string> meta_;
    size_t next_ = 0;
    InputFrame empty_;
    std::string warning_;
};

}  // namespace engine
