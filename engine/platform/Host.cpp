/*
 * Routes the game's calls to the installed host app and brings the host's answers back to the game
 * thread. A call made on the game thread reaches the host at once; one made elsewhere joins the
 * same queue as posted messages and background or foreground reports. Host::deliver stores the
 * frame time, ticks the host and then works through that queue in the order it was filled. A
 * single HostState carries the app, receiver, listeners, log and queue between these steps.
 */
#include "engine/platform/Host.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Calls, messages and reports share one type so that they keep one common order. Call and
// CallWithArgument are separate kinds so that an empty argument is not taken for a missing one:
// deliverOne passes nullptr for the first and a pointer for the second.
struct Queued {
    // A call made off the game thread keeps its method in message.operation.
    enum class Kind { Message, Background, Foreground, Call, CallWithArgument };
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
    // Counts up and is left alone by reset, so an id handed out before a reset does not match a
    // listener added after it.
    size_t lastListenerId = 0;
    bool inFront = true;
    std::thread::id gameThread;  // the thread that installed the host
    std::optional<std::string> platformCopy;  // the fields as read there
    std::optional<bool> enableAdCopy;
    // Atomic because another thread may read it while deliver stores the next frame's time.
    std::atomic<double> frameSeconds{0.0};
    std::FILE* log = nullptr;
    std::mutex queueLock;  // the only state another thread touches
    std::deque<Queued> queue;
};

// Never destroyed: a host thread may still post while the process exits.
HostState& state() {
    static HostState* s = new HostState;
    return *s;
}

// Before any host is installed every thread counts as the game's: there is nothing to reach.
bool onGameThread() {
    const std::thread::id game = state().gameThread;
    return game == std::thread::id() || std::this_thread::get_id() == game;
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
    // Set before the listeners run, so one that asks Host::inFront already sees the new value.
    s.inFront = inFront;
    // A listener may add or remove listeners; the change counts from the next report.
    const std::vector<Listener> listeners = s.listeners;
    for (const Listener& l : listeners) l.call(inFront);
}

void deliverMessage(const HostMessage& m) {
    HostState& s = state();
    // An empty answer means accepted. Without a receiver the message is rejected with this reason,
    // not kept until one is set.
    const std::string why = s.receiver ? s.receiver(m) : std::string("nothing receives host messages");
    std::string line = "<- " + hostLogText(m.object) + "." + hostLogText(m.operation);
    if (!m.argument.empty()) line += " " + hostLogText(m.argument);
    writeLogLine(line + (why.empty() ? " accepted" : " rejected"));
    if (!why.empty())
        log::error("host message " + hostLogText(m.object) + "." + hostLogText(m.operation) + " rejected: " + why);
}

// The log line is written before the host is looked up, so a call shows in the log even when no
// host is there to take it.
void callNow(std::string_view method, const std::string* argument) {
    logCall(method, argument);
    if (HostApp* a = state().app.get()) a->call(method, argument);
}

void deliverOne(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::Message: return deliverMessage(q.message);
        case Queued::Kind::Background: return deliverLifecycle(false);
        case Queued::Kind::Foreground: return deliverLifecycle(true);
        case Queued::Kind::Call: return callNow(q.message.operation, nullptr);
        case Queued::Kind::CallWithArgument: return callNow(q.message.operation, &q.message.argument);
    }
}

// Empties the queue under the lock and returns the items, so they are delivered with the lock
// free. Delivering under it would deadlock as soon as a receiver posted a message, since enqueue
// takes the same non-recursive mutex.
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
    // The limit counts input bytes before escaping: a text of 250 bytes shows its first 200
    // followed by ...(250 bytes), and escapes can make the output longer than that.
    const size_t shown = std::min(text.size(), kLongestLogText);
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            // Room for the backslash, the x, two hex digits and the closing zero: a newline
            // becomes \x0a.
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

void Host::install(std::unique_ptr<HostApp> app) {
    HostState& s = state();
    s.app = std::move(app);
    s.gameThread = std::this_thread::get_id();
    // Both fields are read here, on the installing thread, so that other threads can be given the
    // copies without calling the host. With a null app the copies become nullopt.
    s.platformCopy = s.app ? s.app->platformName() : std::nullopt;
    s.enableAdCopy = s.app ? s.app->enableAD() : std::nullopt;
}

HostApp* Host::app() { return state().app.get(); }

void Host::call(std::string_view method) {
    if (onGameThread()) return callNow(method, nullptr);
    // The name is copied into a string because the caller's view may be gone by the time the queue
    // is delivered.
    enqueue({Queued::Kind::Call, {{}, std::string(method), {}}});
}

void Host::call(std::string_view method, const std::string& argument) {
    if (onGameThread()) return callNow(method, &argument);
    enqueue({Queued::Kind::CallWithArgument, {{}, std::string(method), argument}});
}

std::optional<std::string> Host::platformName() {
    HostApp* a = app();
    if (!onGameThread() || !a) return state().platformCopy;
    return a->platformName();
}

std::optional<bool> Host::enableAD() {
    HostApp* a = app();
    if (!onGameThread() || !a) return state().enableAdCopy;
    return a->enableAD();
}

double Host::frameSeconds() { return state().frameSeconds.load(); }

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
    // Stored before the tick, so a host that asks for frameSeconds while it is ticked or called
    // gets this frame's time.
    state().frameSeconds.store(Time::frameClock());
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
    // The old log is closed first, so a failed open leaves no log running.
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
    // The host is destroyed before the queue is cleared below, so anything its destructor posts is
    // dropped too.
    s.app.reset();
    s.receiver = nullptr;
    s.listeners.clear();
    s.inFront = true;
    s.gameThread = {};
    s.platformCopy.reset();
    s.enableAdCopy.reset();
    s.frameSeconds.store(0.0);
    std::lock_guard<std::mutex> hold(s.queueLock);
    s.queue.clear();
}

}  // namespace engine
