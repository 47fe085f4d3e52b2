/*
 * Prints messages to stderr, debug ones only while the switch is on.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
bool gEnabled = false;  // a player's console stays quiet
}

void setEnabled(bool on) { gEnabled = on; }
bool enabled() { return gEnabled; }

void debug(std::string_view message) {
    if (!gEnabled) return;
    // The view need not end in a zero byte, so its size limits the print.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void error(std::string_view message) {
    std::fprintf(stderr, "bendrunner: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace engine::log
