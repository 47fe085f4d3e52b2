#pragma once
// The debug log: fixed texts from the game, off unless turned on (--verbose, or a test).
#include <string_view>

namespace engine::log {

void setEnabled(bool on);
bool enabled();
// Writes one line to stderr while the log is on.
void debug(std::string_view message);
// Errors the player or maintainer must see whatever the switch says.
void error(std::string_view message);

}  // namespace engine::log
