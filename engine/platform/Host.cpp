#include "engine/platform/Host.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Queued {
    enum class Kind { Message, Background, Foreground };
    Kind kind = Kind::Message;
    HostMessage message;
};

struct Listener {
    size_t id;
    Host::LifecycleListener call;
};

struct HostState {
    std::unique_ptr<HostApp> app;
    Host::Receiver receiver;
    std::vector<Listener> listeners;
    size_t lastListenerId = 0;
    bool inFront = true;
    std::FILE* log = nullptr;
    std::mutex queueLock;  // the only state another thread touches
    std::deque<Queued> queue;
};

HostState& state() {
    static HostState s;
    return s;
}

constexpr size_t kLongestLogText = 200;

void writeLogLine(const std::string& line) {
    std::FILE* log = state().log;
    if (!log) return;
    std::fprintf(log, "%.3f %s\n", Time::frameClock(), line.c_str());
}

void logCall(std::string_view method, const std::string* argument) {
    std::string line = hostLogText(method);
    if (argument) line += " " + hostLogText(*argument);
    writeLogLine(line);
}

void deliverLifecycle(bool inFront) {
    HostState& s = state();
    writeLogLine(inFront ? "<- foreground" : "<- background");
    if (s.inFront == inFront) return;
    s.inFront = inFront;
    // A listener may add or remove listeners; the change counts from the next report.
    const std::vector<Listener> listeners = s.listeners;
    for (const Listener& l : listeners) l.call(inFront);
}

void deliverMessage(const HostMessage& m) {
    HostState& s = state();
    const std::string why = s.receiver ? s.receiver(m) : std::string("nothing receives host messages");
    std::string line = "<- " + hostLogText(m.object) + "." + hostLogText(m.operation);
    if (!m.argument.empty()) line += " " + hostLogText(m.argument);
    writeLogLine(line + (why.empty() ? " accepted" : " rejected"));
    if (!why.empty())
        log::error("host message " + hostLogText(m.object) + "." + hostLogText(m.operation) + " rejected: " + why);
}

void deliverOne(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::Message: return deliverMessage(q.message);
        case Queued::Kind::Background: return deliverLifecycle(false);
        case Queued::Kind::Foreground: return deliverLifecycle(true);
    }
}

std::vector<Queued> takeQueued() {
    HostState& s = state();
    std::lock_guard<std::mutex> hold(s.queueLock);
    std::vector<Queued> out(s.queue.begin(), s.queue.end());
    s.queue.clear();
    return out;
}

void enqueue(Queued q) {
    HostState& s = state();
    std::lock_guard<std::mutex> hold(s.queueLock);
    s.queue.push_back(std::move(q));
}

}  // namespace

std::string hostLogText(std::string_view text) {
    std::string out;
    const size_t shown = std::min(text.size(), kLongestLogText);
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Host::install(std::unique_ptr<HostApp> app) { state().app = std::move(app); }
HostApp* Host::app() { return state().app.get(); }

void Host::call(std::string_view method) {
    logCall(method, nullptr);
    if (HostApp* a = app()) a->call(method, nullptr);
}

void Host::call(std::string_view method, const std::string& argument) {
    logCall(method, &argument);
    if (HostApp* a = app()) a->call(method, &argument);
}

std::optional<std::string> Host::platformName() {
    HostApp* a = app();
    return a ? a->platformName() : std::nullopt;
}

std::optional<bool> Host::enableAD() {
    HostApp* a = app();
    return a ? a->enableAD() : std::nullopt;
}

void Host::post(HostMessage message) { enqueue({Queued::Kind::Message, std::move(message)}); }
void Host::postBackground() { enqueue({Queued::Kind::Background, {}}); }
void Host::postForeground() { enqueue({Queued::Kind::Foreground, {}}); }

void Host::setReceiver(Receiver receiver) { state().receiver = std::move(receiver); }

bool Host::inFront() { return state().inFront; }

size_t Host::addLifecycleListener(LifecycleListener listener) {
    HostState& s = state();
    s.listeners.push_back({++s.lastListenerId, std::move(listener)});
    return s.lastListenerId;
}

void Host::removeLifecycleListener(size_t id) {
    std::erase_if(state().listeners, [id](const Listener& l) { return l.id == id; });
}

void Host::deliver() {
    if (HostApp* a = app()) a->tick(Time::frameClock());
    // Messages a receiver causes (a host answering at once) wait for the next frame.
    for (const Queued& q : takeQueued()) deliverOne(q);
}

size_t Host::pendingCount() {
    HostState& s = state();
    std::lock_guard<std::mutex> hold(s.queueLock);
    return s.queue.size();
}

bool Host::openLog(const std::filesystem::path& file, std::string& error) {
    closeLog();
    std::FILE* f = std::fopen(file.string().c_str(), "w");
    if (!f) {
        error = "cannot write the host log " + file.string();
        return false;
    }
    // Lines go out in blocks, not one write per line.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    state().log = f;
    return true;
}

void Host::closeLog() {
    HostState& s = state();
    if (s.log) std::fclose(s.log);
    s.log = nullptr;
}

void Host::reset() {
    closeLog();
    HostState& s = state();
    s.app.reset();
    s.receiver = nullptr;
    s.listeners.clear();
    s.inFront = true;
    std::lock_guard<std::mutex> hold(s.queueLock);
    s.queue.clear();
}

}  // namespace engine
