/*
 * Funnels debug and error text into write, which gives each line either to the innermost Capture
 * or to stderr, and after printing shows errors to the watcher. Captures form a stack through
 * gCapture and outer_.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine::log {
namespace {
bool gEnabled = false;  // a player's console stays quiet
Capture* gCapture = nullptr;
std::atomic<ErrorWatcher> gWatcher{nullptr};  // errors may come from the store's thread
}  // namespace

void write(const std::string& line, bool error) {
    if (gCapture) {
        gCapture->lines_.push_back(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    // Loaded once, so the pointer tested is the one called even if another thread changes it.
    if (const ErrorWatcher watcher = gWatcher.load(); error && watcher) watcher(line);
}

void setErrorWatcher(ErrorWatcher watcher) { gWatcher = watcher; }

Capture::Capture() : outer_(gCapture) { gCapture = this; }
// Captures must end in reverse order of creation, or gCapture would point at one already gone.
Capture::~Capture() { gCapture = outer_; }

std::string Capture::text() const {
    std::string out;
    for (const std::string& line : lines_) out += line + '\n';
    return out;
}

bool Capture::has(std::string_view text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void setEnabled(bool on) { gEnabled = on; }
bool enabled() { return gEnabled; }

void debug(std::string_view message) {
    if (!gEnabled) return;
    write(std::string(message), false);
}

void error(std::string_view message) {
    write("bendrunner: " + printable(message), true);
}

void errorLine(std::string_view message) { write(printable(message), true); }

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, pass unchanged instead of comparing
        // as negative where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        // Four characters and the terminator: byte 0x1b becomes \x1b.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        out += hex;
    }
    return out;
}

}  // namespace engine::log
