#pragma once
// The debug log: fixed texts from the game, off unless turned on (--verbose, or a test).
#include <string>
#include <string_view>

namespace engine::log {

void setEnabled(bool on);
bool enabled();
// Writes one line to stderr while the log is on.
void debug(std::string_view message);
// Errors the player or maintainer must see whatever the switch says; control characters
// in them (from a file or an argument the message quotes) are escaped.
void error(std::string_view message);

// The text with control characters written as \xNN, so quoting input never sends a
// terminal an escape sequence.
std::string printable(std::string_view text);

}  // namespace engine::log
