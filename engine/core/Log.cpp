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
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void error(std::string_view message) {
    const std::string shown = printable(message);
    std::fprintf(stderr, "bendrunner: %s\n", shown.c_str());
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        out += hex;
    }
    return out;
}

}  // namespace engine::log
