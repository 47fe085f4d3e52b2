#pragma once
// The debug log: fixed texts from the game, off unless turned on (--verbose, or a test).
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

void setEnabled(bool on);
bool enabled();
// Writes one line to stderr while the log is on.
void debug(std::string_view message);
// Errors the player or maintainer must see whatever the switch says; control characters
// in them (from a file or an argument the message quotes) are escaped.
void error(std::string_view message);
// An error whose text names its own source (a script's FILE:LINE, the save file): printed
// as it stands, without the game's name before it, control characters escaped.
void errorLine(std::string_view message);

// Called with each error line that no Capture takes, after it is printed: the tests fail
// the running test on one. Null for none.
using ErrorWatcher = void (*)(const std::string& line);
void setErrorWatcher(ErrorWatcher watcher);

// The text with control characters written as \xNN, so quoting input never sends a
// terminal an escape sequence.
std::string printable(std::string_view text);

// While one is alive, the log's lines (as they would be printed, without the newline) are
// kept here instead of going to stderr; the innermost of nested captures takes them. Error
// lines it takes are expected ones: the code around it reads or ignores them.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The lines kept so far, each ended by a newline, as stderr would have shown them.
    std::string text() const;
    // Whether a line kept so far contains the text.
    bool has(std::string_view text) const;

private:
    friend void write(const std::string& line, bool error);
    std::vector<std::string> lines_;
    Capture* outer_ = nullptr;
};

}  // namespace engine::log
