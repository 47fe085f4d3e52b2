#pragma once
// --script FILE: timed steps that drive the game's UI by object name, for tests and for
// players' bug reports. One step a line:
//
//   at SECONDS click NAME    press and release the pointer at the centre of the first
//                            active, visible UI object named NAME (the rest of the line)
//   at SECONDS key KEY       press and release a key, named as in the bindings table
//
// Blank lines and lines starting with # are skipped. SECONDS counts frame time since the
// start, which pauses and the time scale do not stop (headless: frames x 1/60 s). A step
// is done in the first frame that starts at or after its time, steps in file order for
// equal times, at most one step a frame so clicks never merge. The input goes through
// the frame's FrameBuilder, so --record writes it down like any other input.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace engine {
class FrameBuilder;
}

class UiScript {
public:
    struct Step {
        int line = 0;
        double seconds = 0.0;
        enum class Kind { Click, Key } kind = Kind::Click;
        std::string name;  // the object for a click
        engine::Key key = engine::Key::None;
    };

    // Reads and checks the whole file; null with "FILE:LINE: reason" on a malformed line.
    static std::unique_ptr<UiScript> load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<UiScript> parse(const std::string& text, const std::string& fileName, std::string& error);

    // Does the next step that is due at `seconds` into the frame being built. A step that
    // cannot be done is reported on stderr as "FILE:LINE: reason" and counted as failed.
    void play(double seconds, engine::FrameBuilder& hands);
    // Reports the steps the run ended before reaching; call once at exit.
    void finish();

    bool failed() const { return failures_ > 0; }
    const std::vector<Step>& steps() const { return steps_; }

private:
    bool click(const Step& step, engine::FrameBuilder& hands, std::string& problem);
    void report(const Step& step, const std::string& problem);

    std::string fileName_;
    std::vector<Step> steps_;  // by time, file order for equal times
    size_t next_ = 0;
    int failures_ = 0;
};
