#pragma once
// Delayed calls by name and timed routines, each owned by a component and gone with it.
// Both run on game time after the frame's updates; the list may grow or shrink while it
// is walked (a call that schedules or cancels another is safe). Calls and routines added
// during a pass wait for the next one. Delayed calls do not run while the time scale is 0.
// Cancelled and finished entries are only marked, and swept at the end of each run.
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    // Slack when comparing clock readings, so float rounding cannot push a due time a frame late.
    static constexpr double kEpsilon = 1e-5;

    void invoke(Component* owner, std::string name, float delay, float rate, std::function<void()> call);
    void cancel(const Component* owner, const std::string& name);
    void cancelAll(const Component* owner);
    bool isInvoking(const Component* owner, const std::string& name) const;

    // Runs the routine at once up to its first wait. A routine stopped while it is
    // running (by itself, say) ends at its next wait.
    void start(Component* owner, Routine routine);
    void stopRoutines(const Component* owner);

    // Forgets everything a component owns (it is being destroyed).
    void forget(const Component* owner);
    // Runs due delayed calls, then resumes routines whose wait is over.
    void run();
    void clear();
    // True while a call or a routine is running.
    bool busy() const { return walking_ > 0; }

    // Pending delayed calls and running routines.
    size_t invokeCount() const;
    size_t routineCount() const;

private:
    struct Call {
        Component* owner;
        std::string name;
        double dueAt;
        float rate;  // <= 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Running {
        Component* owner;
        Routine::Handle handle;
        // What it waits for, copied from its promise after each resume: the walk over
        // every routine each frame reads this list only, not each routine's own frame.
        Routine::Wait wait = Routine::Wait::None;
        double wakeAt = 0.0;
        int frame = 0;
        bool running = false;  // inside resume right now
        bool stopped = false;  // asked to stop while running
    };
    // The clocks as they read at the start of a walk.
    struct Clocks {
        double time;
        double realtime;
        int frame;
    };

    static bool ready(const Running& r, const Clocks& now);
    void drop(Call& c);
    void stop(Running& r);
    void runCalls();
    void resume(size_t index);
    void compact();

    static constexpr double kNever = std::numeric_limits<double>::infinity();
    void noteDue(double at) { nextDue_ = std::min(nextDue_, at); }

    std::vector<Call> calls_;
    double nextDue_ = kNever;  // no call is due before this
    std::vector<Running> routines_;
    int walking_ = 0;
    bool garbage_ = false;  // something is marked for the next sweep
};

}  // namespace engine
