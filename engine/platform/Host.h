#pragma once
// The host app the game runs inside: on a phone, the activity that carries the advert
// code of the publishing platform. The game calls the host's methods by name, with at
// most one string argument, and reads two of its fields; the host answers with messages,
// each naming a scene object, an operation and one text argument, and tells the game
// when the app is in front again.
//
// Messages may be posted from any thread (a phone host posts from its own). They wait in
// a queue and are handed to the game's receiver on the game thread at the start of a
// frame (deliver), so receivers may change the scene, the time scale and the save.
//
// Threads: the thread that installs the host is the game thread. The host app is called
// and its fields are read only there: a call made on another thread waits in the queue
// for the start of the next frame, and a field read there gets the value read when the
// host was installed (the first scene is built beside the window's opening). So a host
// that can only be reached from one thread (JniHost, a Java VM) needs nothing more.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HostMessage {
    std::string object;
    std::string operation;
    std::string argument;  // empty when the host sent none
};

class HostApp {
public:
    virtual ~HostApp() = default;
    // Never fails towards the caller: a host that cannot do it drops it.
    virtual void call(std::string_view method, const std::string* argument) = 0;
    // The two fields; nullopt when a field cannot be read.
    virtual std::optional<std::string> platformName() = 0;
    virtual std::optional<bool> enableAD() = 0;
    // Once a frame on the game thread, before messages are delivered, with the frame
    // time since start (what pauses and the time scale do not stop).
    virtual void tick(double /*seconds*/) {}
};

// The installed host, as the game reaches it.
class Host {
public:
    // nullptr: no host at all (every call dropped, no field readable). On the game
    // thread: it becomes the thread the host is reached from, and both fields are read.
    static void install(std::unique_ptr<HostApp> app);
    static HostApp* app();

    static void call(std::string_view method);
    static void call(std::string_view method, const std::string& argument);
    static std::optional<std::string> platformName();
    static std::optional<bool> enableAD();

    // Any thread.
    static void post(HostMessage message);
    static void postBackground();
    static void postForeground();

    // Takes a message; returns an empty text when it was accepted, otherwise why not.
    using Receiver = std::function<std::string(const HostMessage&)>;
    static void setReceiver(Receiver receiver);

    // Game thread. Whether the app is in front, as the last delivered report said; in
    // front until a background report arrives.
    static bool inFront();
    // Called on the game thread when a delivered report changes inFront (a repeated
    // report is logged but changes nothing). The id takes the listener out again.
    using LifecycleListener = std::function<void(bool inFront)>;
    static size_t addLifecycleListener(LifecycleListener listener);
    static void removeLifecycleListener(size_t id);
    // Game thread, at the start of a frame: ticks the host, then hands over what waits.
    static void deliver();
    static size_t pendingCount();
    // Any thread: the frame time at the start of the latest frame (what the host log shows).
    static double frameSeconds();

    // Writes every call and message to a file, one line each (see the README).
    static bool openLog(const std::filesystem::path& file, std::string& error);
    static void closeLog();

    // No host, no receiver, no listener, nothing queued, no log; in front.
    static void reset();
};

// A message argument or name as it goes into one log line: control characters and the
// backslash escaped, anything over 200 bytes cut with its length noted.
std::string hostLogText(std::string_view text);

}  // namespace engine
